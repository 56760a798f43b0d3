#include "receipts/LancamentosRecibos.h"

#include "core/EDivDatas.h"
#include "core/InstrucaoDirecta.h"
#include "core/MesmoTexto.h"
#include "core/TextosRepetidos.h"
#include "receipts/Recibos.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// The lines of the sheets that can open in the window, in walk order. A
// sheet opens only at a supplier line dated in the window, so the others
// are left in the engine. The date test here lets through every date the
// walk may take (a text not written "yyyy-mm-dd" is left to the walk, which
// reads laxer forms too); the walk decides.
QString instrucao(bool porFornecedor)
{
    // The blanks trimmed are spelled out: blank, tab, line feed, vertical
    // tab, form feed, carriage return.
    const QString brancos = QStringLiteral("' \t\n\v\f\r'");
    const QString folha = QStringLiteral("trim(COALESCE(numfolha, ''), %1)").arg(brancos);
    QString sql = QStringLiteral(
                      "SELECT numfolha, datafolha, natureza, fornecedor, conta, afecta, valor, descv FROM movfolha "
                      "WHERE %1 IN (SELECT %1 FROM movfolha WHERE natureza = 'F' AND "
                      "(substr(trim(datafolha), 1, 10) BETWEEN ? AND ? OR "
                      "NOT glob('[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*', trim(datafolha))))")
                      .arg(folha);
    if (porFornecedor)
        sql += QStringLiteral(" AND %1 IN (SELECT %1 FROM movfolha WHERE trim(fornecedor, %2) = ?)")
                   .arg(folha, brancos);
    return sql + QStringLiteral(" ORDER BY numfolha, fornecedor, conta, rowid");
}

enum Coluna { Folha, Data, Natureza, Fornecedor, Conta, Afecta, Valor, Descv };

// A receipt's key: supplier, sheet and heading.
struct ChaveRecibo {
    QString fornecedor;
    QString folha;
    QString rubrica;
    friend bool operator==(const ChaveRecibo&, const ChaveRecibo&) = default;
};

size_t qHash(const ChaveRecibo& c, size_t semente = 0) { return qHashMulti(semente, c.fornecedor, c.folha, c.rubrica); }

QString maiusculas(const QString& codigo) { return codigo.toUpper(); }

// Texts found by a key of codes, which the tables compare without regard to
// case: each key is given in capitals (its codes' toUpper). The first row of
// a key holds.
template <class Chave>
class Consulta {
public:
    void junta(Chave maiusculas, const QString& texto)
    {
        if (!textos_.contains(maiusculas))
            textos_.insert(std::move(maiusculas), texto);
    }
    QString texto(const Chave& maiusculas) const { return textos_.value(maiusculas); }

private:
    QHash<Chave, QString> textos_;
};

// What the rows show of other tables, each read once: the lines of a year
// name each supplier and receipt many times over, and joins would look them
// up once a line, half as costly again as reading the lines.
struct Consultas {
    Consulta<QString> nomes;          // by supplier code
    Consulta<ChaveRecibo> recibos;    // the first receipt of a supplier, sheet and heading
    Consulta<QString> tesouraria;     // the first Treasury receipt of a sheet

    explicit Consultas(QSqlDatabase& db)
    {
        InstrucaoDirecta n(db, QStringLiteral("SELECT CODIGO, NOME FROM fornecedor ORDER BY rowid"));
        while (n.proxima())
            nomes.junta(n.texto(0).toUpper(), n.texto(1));
        InstrucaoDirecta r(db, QStringLiteral("SELECT fornecedor, numfolha, rubrica, numrecibo FROM recibos ORDER BY rowid"));
        // The receipts name each supplier, sheet and heading many times: each
        // code is put in capitals once, found again by its bytes.
        struct FornecedorRecibo {
            QString maiusculas;
            bool tesouraria = false;
        };
        ValoresPorBytes<FornecedorRecibo> fornecedores;
        ValoresPorBytes<QString> folhas, rubricas;
        while (r.proxima()) {
            const FornecedorRecibo fornecedor = fornecedores(r, 0, [](const QString& f) {
                return FornecedorRecibo{f.toUpper(), f.compare(Recibos::Tesouraria, Qt::CaseInsensitive) == 0};
            });
            const QString folha = folhas(r, 1, maiusculas);
            const QString numero = r.texto(3);
            if (fornecedor.tesouraria)
                tesouraria.junta(folha, numero);
            recibos.junta({fornecedor.maiusculas, folha, rubricas(r, 2, maiusculas)}, numero);
        }
    }
};

// Where x1 + x2 falls against y1 + y2, compared as UTF-16 code units, without
// joining them.
int comparaJuntos(QStringView x1, QStringView x2, QStringView y1, QStringView y2)
{
    const qsizetype nx = x1.size() + x2.size();
    const qsizetype ny = y1.size() + y2.size();
    const auto em = [](QStringView a, QStringView b, qsizetype i) { return i < a.size() ? a[i] : b[i - a.size()]; };
    for (qsizetype i = 0; i < std::min(nx, ny); ++i) {
        const char16_t x = em(x1, x2, i).unicode();
        const char16_t y = em(y1, y2, i).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return nx < ny ? -1 : (nx > ny ? 1 : 0);
}

// Where a row's indice (sheet and heading) falls against another's. Sheet
// numbers of one length decide alone unless equal; only where one number
// begins the other are the two texts walked as one.
int comparaIndices(const LancamentoRecibo& a, const LancamentoRecibo& b)
{
    const QStringView fa(a.folha);
    const QStringView fb(b.folha);
    if (fa.size() == fb.size()) {
        if (const int c = fa.compare(fb))
            return c;
        return QStringView(a.rubrica).compare(b.rubrica);
    }
    const qsizetype n = std::min(fa.size(), fb.size());
    if (const int c = fa.first(n).compare(fb.first(n)))
        return c;
    return comparaJuntos(fa, a.rubrica, fb, b.rubrica);
}

// Puts `n` rows from `linhas` in the order `compara` gives (a three-way
// compare of two rows), rows it ties kept as they came: their places are
// sorted, then each row is moved once, along the cycles of that
// permutation. `ordem` is room for the places.
template <class Compara>
void ordenaTrecho(LancamentoRecibo* linhas, std::size_t n, std::vector<std::uint32_t>& ordem, Compara compara)
{
    ordem.resize(n);
    std::iota(ordem.begin(), ordem.end(), 0u);
    std::sort(ordem.begin(), ordem.end(), [linhas, compara](std::uint32_t a, std::uint32_t b) {
        const int c = compara(linhas[a], linhas[b]);
        return c < 0 || (c == 0 && a < b);
    });
    // Place i takes the row ordem[i]; a place filled is marked as its own.
    for (std::uint32_t i = 0; i < n; ++i) {
        if (ordem[i] == i)
            continue;
        LancamentoRecibo primeira = std::move(linhas[i]);
        std::uint32_t j = i;
        while (ordem[j] != i) {
            const std::uint32_t k = ordem[j];
            linhas[j] = std::move(linhas[k]);
            ordem[j] = j;
            j = k;
        }
        linhas[j] = std::move(primeira);
        ordem[j] = j;
    }
}

// The rows as the walk made them, put in the order of their indice (compared
// as UTF-16 code units), rows of one indice kept as they came: the result of
// one stable sort, with no indice joined. The walk gives a sheet's rows
// together and the sheets mostly in order, so each sheet's rows are sorted
// among themselves (by heading, as they share the number), and the whole only
// where two sheets then meet out of order.
void ordena(Lancamentos& linhas)
{
    const auto porRubrica = [](const LancamentoRecibo& a, const LancamentoRecibo& b) {
        return QStringView(a.rubrica).compare(b.rubrica);
    };
    std::vector<std::uint32_t> ordem;
    bool emOrdem = true;
    for (std::size_t i = 0; i < linhas.size();) {
        std::size_t fim = i + 1;
        while (fim < linhas.size() && mesmoTexto(linhas[fim].folha, linhas[i].folha))
            ++fim;
        ordenaTrecho(linhas.data() + i, fim - i, ordem, porRubrica);
        emOrdem = emOrdem && (i == 0 || comparaIndices(linhas[i - 1], linhas[i]) <= 0);
        i = fim;
    }
    if (!emOrdem)
        ordenaTrecho(linhas.data(), linhas.size(), ordem, comparaIndices);
}

} // namespace

bool LancamentoRecibo::tesouraria() const { return fornecedor == Recibos::Tesouraria; }

Lancamentos PesquisaLancamentos(QSqlDatabase& db, const FiltroLancamentos& filtro)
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
    Lancamentos linhas;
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

    InstrucaoDirecta q(db, instrucao(so.has_value()));
    q.liga(inicio.toString(QStringLiteral("yyyy-MM-dd"))).liga(fim.toString(QStringLiteral("yyyy-MM-dd")));
    if (so)
        q.liga(*so);
    TextosRepetidos datas, contas, afectas;
    // What a line repeats, made once from its codes and found again by the
    // row's bytes: a code as the rows show it and in capitals, as the
    // receipts are found by it; a supplier's name too.
    struct Codigo {
        QString texto;
        QString maiusculas;
    };
    struct CodigoFornecedor {
        Codigo codigo;
        QString nome;
    };
    ValoresPorBytes<CodigoFornecedor> fornecedores;
    ValoresPorBytes<Codigo> contasLidas;
    ValorCorrente<Codigo> folhas;
    const auto fazFornecedor = [&](const QString& f) {
        const QString m = f.toUpper();
        return CodigoFornecedor{{f, m}, consultas.nomes.texto(m)};
    };
    const CodigoFornecedor semFornecedor{{}, consultas.nomes.texto(QString())};
    bool primeira = true;
    while (q.proxima()) {
        // A line makes at most one row of its own and one Treasury row: where
        // the engine tells the lines' number, the rows are given their room
        // at once, not grown through smaller blocks.
        if (primeira) {
            primeira = false;
            if (const std::optional<int> n = q.linhasTodas())
                linhas.reserve(std::size_t(*n) * 2);
        }
        const Codigo& folha = folhas(q, Folha, [](const QString& f) {
            const QString t = f.trimmed();
            return Codigo{t, t.toUpper()};
        });
        if (!aberta || !mesmoTexto(folha.texto, tesouraria.folha)) {
            fechaFolha();
            const QString data = datas(q, Data);
            if (q.bytes(Natureza) != QByteArrayView("F") || !dentro(data))
                continue;
            aberta = true;
            listouFornecedor = false;
            fornecedorData.reset();
            tesouraria = {folha.texto, data, {}, Recibos::Tesouraria, filtro.nomeTesouraria, {},
                          consultas.tesouraria.texto(folha.maiusculas)};
        }
        // A Null supplier reads as no text, not as an empty one.
        const QByteArrayView bytesFornecedor = q.bytes(Fornecedor);
        const CodigoFornecedor fornecedor =
            bytesFornecedor.isNull() ? semFornecedor : fornecedores(bytesFornecedor, q, Fornecedor, fazFornecedor);
        const Codigo conta = contasLidas(q, Conta, [&](const QString& c) {
            const QString t = contas(c.trimmed());
            return Codigo{t, t.toUpper()};
        });
        const QString afecta = afectas(q, Afecta);
        const Montante descv = q.montante(Descv);
        tesouraria.valor += Recibos::retido(afecta, descv);
        tesouraria.rubrica = conta.texto;
        const QString& codigo = fornecedor.codigo.texto;
        if (so && codigo.trimmed() != *so) {
            fechaGrupo();
            continue;
        }
        if (!emGrupo || !mesmoTexto(codigo, grupo.fornecedor) || !mesmoTexto(conta.texto, grupo.rubrica)) {
            fechaGrupo();
            if (!fornecedorData || !mesmoTexto(codigo, *fornecedorData)) {
                fornecedorData = codigo;
                dataFornecedor = datas(q, Data);
            }
            grupo = {folha.texto,
                     dataFornecedor,
                     conta.texto,
                     codigo,
                     fornecedor.nome,
                     {},
                     consultas.recibos.texto({fornecedor.codigo.maiusculas, folha.maiusculas, conta.maiusculas})};
            emGrupo = true;
        }
        grupo.valor += Recibos::liquido(afecta, q.montante(Valor), descv);
    }
    fechaFolha();
    ordena(linhas);
    return linhas;
}
