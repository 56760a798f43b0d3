#include "reports/DiarioFornecedores.h"

#include "reports/Periodo.h"

#include "core/InstrucaoDirecta.h"
#include "core/Sql.h"
#include "core/TextosRepetidos.h"

namespace DiarioFornecedores {

namespace {

// The two readings of the day book: the statement up to its conditions, and
// its order. Both are the program's own text; every value is bound.
struct Leitura {
    QString inicio;
    QString ordem;
};

// The columns both orders read, in this order (the amount with its sign); by
// heading the name and the remarks follow.
#define PUBL_DIARIO_COLUNAS                                                                                   \
    "m.data, m.fornecedor, m.tipo, m.numero, m.centrocusto, m.rubrica, m.situacao, "                          \
    "CASE WHEN m.afecta = '-' THEN -m.valor ELSE m.valor END"

const Leitura PorData{QStringLiteral("SELECT " PUBL_DIARIO_COLUNAS " FROM movfor m"),
                      QStringLiteral(" ORDER BY m.data, m.tipo, m.fornecedor, m.record")};
// Supplier codes are unique, so the join gives one row per movement.
const Leitura PorRubrica{QStringLiteral("SELECT " PUBL_DIARIO_COLUNAS ", f.NOME, m.observa1, m.observa2 "
                                        "FROM movfor m LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor"),
                         QStringLiteral(" ORDER BY m.rubrica, m.data, m.tipo, m.fornecedor, m.record")};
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
    InstrucaoDirecta q(db, leitura.inicio + selecao.condicao + NoPeriodo + leitura.ordem);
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

} // namespace

Codigo Textos::operator()(const InstrucaoDirecta& q, int coluna)
{
    if (q.nulo(coluna))
        return (*this)(q.texto(coluna));
    return porBytes(porBytes_, q, coluna, [this](const QString& t) { return (*this)(t); });
}

Codigo Textos::operator()(const QString& texto)
{
    const auto i = indice_.constFind(texto);
    if (i != indice_.cend())
        return *i;
    const auto c = Codigo(lista_.size());
    lista_.push_back(texto);
    indice_.insert(texto, c);
    return c;
}

Resultado porData(QSqlDatabase& db, const Criterios& criterios)
{
    Resultado r;
    Leitor leitor{r.textos};
    const Selecao selecao(criterios);
    const bool algum = percorre(db, criterios, selecao, PorData,
                                [&](const InstrucaoDirecta& q) { r.movimentos.push_back(leitor.le(q)); });
    r.semRegistos = !algum && semRegistos(db, selecao);
    return r;
}

ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios)
{
    ResultadoRubricas r;
    Leitor leitor{r.textos};
    TextosRepetidos nomes;
    const Selecao selecao(criterios);
    const bool algum = percorre(db, criterios, selecao, PorRubrica, [&](const InstrucaoDirecta& q) {
        MovimentoRubrica m{leitor.le(q), nomes(q.texto(8)), observacoes(q.texto(9), q.texto(10))};
        // A heading's rows follow one another.
        if (r.rubricas.empty() || r.rubricas.back().rubrica != r.textos[m.rubrica])
            r.rubricas.push_back({r.textos[m.rubrica], {}, Montante()});
        Rubrica& grupo = r.rubricas.back();
        if (m.valor)
            grupo.subtotal += *m.valor;
        grupo.movimentos.push_back(std::move(m));
    });
    r.semRegistos = !algum && semRegistos(db, selecao);
    return r;
}

} // namespace DiarioFornecedores
