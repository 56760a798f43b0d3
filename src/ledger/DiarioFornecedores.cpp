#include "ledger/DiarioFornecedores.h"

#include "ledger/Periodo.h"

#include "core/InstrucaoDirecta.h"
#include "core/OrdemLinhas.h"
#include "core/Sql.h"
#include "core/TextosRepetidos.h"

namespace DiarioFornecedores {

namespace {

// The two readings of the day book: the columns and the tables. Both are the
// program's own text; every value is bound. Neither asks the engine for an
// order: the rows are put in the day book's order once read (OrdemLinhas).
struct Leitura {
    QString inicio;
};

// The columns both readings read, in this order (the amount with its sign,
// the stored order last); by heading the name and the remarks follow.
#define PUBL_DIARIO_COLUNAS                                                                                   \
    "m.data, m.fornecedor, m.tipo, m.numero, m.centrocusto, m.rubrica, m.situacao, "                          \
    "CASE WHEN m.afecta = '-' THEN -m.valor ELSE m.valor END, m.record"

const Leitura PorData{QStringLiteral("SELECT " PUBL_DIARIO_COLUNAS " FROM movfor m")};
// Supplier codes are unique, so the join gives one row per movement.
const Leitura PorRubrica{QStringLiteral("SELECT " PUBL_DIARIO_COLUNAS ", f.NOME, m.observa1, m.observa2 "
                                        "FROM movfor m LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor")};
#undef PUBL_DIARIO_COLUNAS

// The selection's conditions, in the order the day book states them: the
// fixed texts of the filters the user set, each value bound to its "?".
struct Selecao {
    QString condicao;
    QStringList valores;

    explicit Selecao(const Criterios& c) : condicao(QStringLiteral(" WHERE m.natureza = 'F'"))
    {
        const std::pair<const std::optional<QString>*, const char*> filtros[] = {
            {&c.fornecedor, " AND m.fornecedor = ?"},   {&c.tipo, " AND m.tipo = ?"},
            {&c.situacao, " AND m.situacao = ?"},       {&c.centroCusto, " AND m.centrocusto = ?"},
            {&c.rubrica, " AND m.rubrica = ?"},
        };
        for (const auto& [valor, texto] : filtros) {
            if (*valor) {
                condicao += QLatin1String(texto);
                valores << **valor;
            }
        }
    }

    void liga(InstrucaoDirecta& q) const
    {
        for (const QString& v : valores)
            q.liga(v);
    }
};

// The period in the statement: a stored date is in it when it lies between
// the bounds as text and is a real day written "yyyy-mm-dd" (date() with a
// modifier gives it back unchanged only then: it carries "02-30" over into
// March).
const QString NoPeriodo = QStringLiteral(" AND m.data >= ? AND m.data <= ? AND date(m.data, '+0 days') = m.data");

// Whether the selection holds any row at all, in the period or not.
bool semRegistos(QSqlDatabase& db, const Selecao& selecao)
{
    InstrucaoDirecta q(db, QStringLiteral("SELECT 1 FROM movfor m") + selecao.condicao + QStringLiteral(" LIMIT 1"));
    selecao.liga(q);
    return !q.proxima();
}

// Reads the rows of the selection in the period, in the reading's order, and
// hands each to `linha`; false when the selection had none in the period.
template <typename Linha>
bool percorre(QSqlDatabase& db, const Criterios& criterios, const Selecao& selecao, const Leitura& leitura,
              Linha&& linha)
{
    if (!Periodo::eData(criterios.dataInicial) || !Periodo::eData(criterios.dataFinal))
        return false;
    InstrucaoDirecta q(db, leitura.inicio + selecao.condicao + NoPeriodo);
    selecao.liga(q);
    q.liga(criterios.dataInicial).liga(criterios.dataFinal);
    bool algum = false;
    while (q.proxima()) {
        algum = true;
        linha(q);
    }
    return algum;
}

// One row's common columns, its codes named in the result's texts.
struct Leitor {
    Textos& textos;

    Movimento le(const InstrucaoDirecta& q)
    {
        Movimento m;
        m.data = textos(q, 0);
        m.fornecedor = textos(q, 1);
        m.tipo = textos(q, 2);
        m.numero = q.texto(3);
        m.centroCusto = textos(q, 4);
        m.rubrica = textos(q, 5);
        m.situacao = textos(q, 6);
        if (!q.nulo(7))
            m.valor = Montante::deBruto(q.inteiro(7));
        return m;
    }
};

QString observacoes(const QString& observa1, const QString& observa2)
{
    QString texto = observa1.trimmed();
    const QString segunda = observa2.trimmed();
    if (!segunda.isEmpty())
        texto += u';' + segunda;
    return texto;
}

using Chave = OrdemLinhas::Chave<4>;

} // namespace

Resultado porData(QSqlDatabase& db, const Criterios& criterios)
{
    Resultado r;
    Leitor leitor{r.textos};
    std::vector<Chave> chaves;
    const Selecao selecao(criterios);
    const bool algum = percorre(db, criterios, selecao, PorData, [&](const InstrucaoDirecta& q) {
        const Movimento& m = r.movimentos.emplace_back(leitor.le(q));
        chaves.push_back({{m.data, m.tipo, m.fornecedor, 0}, q.inteiro(8), quint32(chaves.size())});
    });
    // By date, type and supplier, then in stored order.
    const auto bytes = r.textos.postos(false);
    const auto semCaixa = r.textos.postos(true);
    for (Chave& c : chaves)
        c.postos = {bytes[c.postos[0]], semCaixa[c.postos[1]], semCaixa[c.postos[2]], 0};
    OrdemLinhas::ordena(r.movimentos, chaves);
    r.semRegistos = !algum && semRegistos(db, selecao);
    return r;
}

ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios)
{
    ResultadoRubricas r;
    Leitor leitor{r.textos};
    TextosRepetidos nomes;
    std::vector<MovimentoRubrica> movimentos;
    std::vector<Chave> chaves;
    const Selecao selecao(criterios);
    const bool algum = percorre(db, criterios, selecao, PorRubrica, [&](const InstrucaoDirecta& q) {
        const MovimentoRubrica& m = movimentos.emplace_back(
            MovimentoRubrica{leitor.le(q), nomes(q, 9), observacoes(q.texto(10), q.texto(11))});
        chaves.push_back({{m.rubrica, m.data, m.tipo, m.fornecedor}, q.inteiro(8), quint32(chaves.size())});
    });
    // By heading, then as by date; a heading's rows are one group whatever
    // the case of its letters in each row, named as its first row holds it.
    const auto bytes = r.textos.postos(false);
    const auto semCaixa = r.textos.postos(true);
    for (Chave& c : chaves)
        c.postos = {semCaixa[c.postos[0]], bytes[c.postos[1]], semCaixa[c.postos[2]], semCaixa[c.postos[3]]};
    OrdemLinhas::ordena(movimentos, chaves);
    for (std::size_t i = 0; i < movimentos.size(); ++i) {
        MovimentoRubrica& m = movimentos[i];
        if (i == 0 || chaves[i].postos[0] != chaves[i - 1].postos[0])
            r.rubricas.push_back({r.textos[m.rubrica], {}, Montante()});
        Rubrica& grupo = r.rubricas.back();
        if (m.valor)
            grupo.subtotal += *m.valor;
        grupo.movimentos.push_back(std::move(m));
    }
    r.semRegistos = !algum && semRegistos(db, selecao);
    return r;
}

} // namespace DiarioFornecedores
