#include "reports/LancamentosRecibos.h"

#include "core/EDivDatas.h"
#include "core/Sql.h"
#include "reports/Recibos.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

namespace {

// Every line in walk order.
const QString Instrucao =
    QStringLiteral("SELECT numfolha, datafolha, natureza, fornecedor, conta, afecta, valor, descv FROM movfolha "
                   "ORDER BY numfolha, fornecedor, conta, rowid");

enum Coluna { Folha, Data, Natureza, Fornecedor, Conta, Afecta, Valor, Descv };

// Texts found by a key of codes, which the tables compare without regard to
// case; the first row of a key holds.
class Consulta {
public:
    void junta(const QString& chave, const QString& texto)
    {
        const QString c = chave.toUpper();
        if (!textos_.contains(c))
            textos_.insert(c, texto);
    }
    QString texto(const QString& chave) const { return textos_.value(chave.toUpper()); }

private:
    QHash<QString, QString> textos_;
};

QString chave(const QString& fornecedor, const QString& folha, const QString& rubrica)
{
    return fornecedor + u'\x1f' + folha + u'\x1f' + rubrica;
}

// What the rows show of other tables, each read once: the lines of a year
// name each supplier and receipt many times over, and joins would look them
// up once a line, half as costly again as reading the lines.
struct Consultas {
    Consulta nomes;       // by supplier code
    Consulta recibos;     // the first receipt of a supplier, sheet and heading
    Consulta tesouraria;  // the first Treasury receipt of a sheet

    explicit Consultas(QSqlDatabase& db)
    {
        Sql::percorre(db, QStringLiteral("SELECT CODIGO, NOME FROM fornecedor ORDER BY rowid"), {},
                      [this](const QSqlQuery& q) { nomes.junta(Sql::texto(q.value(0)), Sql::texto(q.value(1))); });
        Sql::percorre(db, QStringLiteral("SELECT fornecedor, numfolha, rubrica, numrecibo FROM recibos ORDER BY rowid"),
                      {}, [this](const QSqlQuery& q) {
                          const QString fornecedor = Sql::texto(q.value(0));
                          const QString folha = Sql::texto(q.value(1));
                          const QString numero = Sql::texto(q.value(3));
                          if (fornecedor.compare(Recibos::Tesouraria, Qt::CaseInsensitive) == 0)
                              tesouraria.junta(folha, numero);
                          recibos.junta(chave(fornecedor, folha, Sql::texto(q.value(2))), numero);
                      });
    }
};

// The rows in the order of their indice, rows of one indice kept as they came.
void ordena(std::vector<LancamentoRecibo>& linhas)
{
    std::vector<QString> chaves;
    chaves.reserve(linhas.size());
    for (const LancamentoRecibo& l : linhas)
        chaves.push_back(l.indice());
    std::vector<std::size_t> ordem(linhas.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return chaves[a] < chaves[b]; });
    std::vector<LancamentoRecibo> ordenadas;
    ordenadas.reserve(linhas.size());
    for (std::size_t i : ordem)
        ordenadas.push_back(std::move(linhas[i]));
    linhas = std::move(ordenadas);
}

} // namespace

bool LancamentoRecibo::tesouraria() const { return fornecedor == Recibos::Tesouraria; }

std::vector<LancamentoRecibo> PesquisaLancamentos(QSqlDatabase& db, const FiltroLancamentos& filtro)
{
    const QDate inicio = EDivDatas::daBD(filtro.dataIni);
    const QDate fim = EDivDatas::daBD(filtro.dataFim);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return {};
    const std::optional<QString> so = filtro.fornecedor ? std::optional(filtro.fornecedor->trimmed()) : std::nullopt;
    if (so && so->isEmpty())
        return {};

    // Sheets share their dates: each stored date is read once.
    QHash<QString, bool> datasDentro;
    const auto dentro = [&](const QString& data) {
        auto i = datasDentro.constFind(data);
        if (i == datasDentro.cend()) {
            const QDate d = EDivDatas::daBD(data);
            i = datasDentro.insert(data, d.isValid() && inicio <= d && d <= fim);
        }
        return *i;
    };

    const Consultas consultas(db);
    std::vector<LancamentoRecibo> linhas;
    bool aberta = false;
    LancamentoRecibo tesouraria; // the open sheet's Treasury row
    bool listouFornecedor = false;
    LancamentoRecibo grupo; // the open supplier and heading
    bool emGrupo = false;
    // A supplier's rows show the date of its first line in the sheet.
    std::optional<QString> fornecedorData;
    QString dataFornecedor;
    const auto fechaGrupo = [&] {
        if (emGrupo)
            linhas.push_back(std::move(grupo));
        listouFornecedor = listouFornecedor || emGrupo;
        emGrupo = false;
    };
    const auto fechaFolha = [&] {
        fechaGrupo();
        if (aberta && !tesouraria.valor.zero() && (!so || listouFornecedor))
            linhas.push_back(std::move(tesouraria));
        aberta = false;
    };

    Sql::percorre(db, Instrucao, {}, [&](const QSqlQuery& q) {
        const QString folha = Sql::texto(q.value(Folha)).trimmed();
        if (!aberta || folha != tesouraria.folha) {
            fechaFolha();
            const QString data = Sql::texto(q.value(Data));
            if (Sql::texto(q.value(Natureza)) != u"F" || !dentro(data))
                return;
            aberta = true;
            listouFornecedor = false;
            fornecedorData.reset();
            tesouraria = {folha, data, {}, Recibos::Tesouraria, filtro.nomeTesouraria, {}, consultas.tesouraria.texto(folha)};
        }
        const QString fornecedor = Sql::texto(q.value(Fornecedor));
        const QString conta = Sql::texto(q.value(Conta)).trimmed();
        const QString afecta = Sql::texto(q.value(Afecta));
        const Montante descv = Sql::montante(q.value(Descv));
        tesouraria.valor += Recibos::retido(afecta, descv);
        tesouraria.rubrica = conta;
        if (so && fornecedor.trimmed() != *so) {
            fechaGrupo();
            return;
        }
        if (!emGrupo || fornecedor != grupo.fornecedor || conta != grupo.rubrica) {
            fechaGrupo();
            if (fornecedor != fornecedorData) {
                fornecedorData = fornecedor;
                dataFornecedor = Sql::texto(q.value(Data));
            }
            grupo = {folha,
                     dataFornecedor,
                     conta,
                     fornecedor,
                     consultas.nomes.texto(fornecedor),
                     {},
                     consultas.recibos.texto(chave(fornecedor, folha, conta))};
            emGrupo = true;
        }
        grupo.valor += Recibos::liquido(afecta, Sql::montante(q.value(Valor)), descv);
    });
    fechaFolha();
    ordena(linhas);
    return linhas;
}
