#include "reports/DiarioFornecedores.h"

#include "reports/Periodo.h"
#include "reports/TextosRepetidos.h"

#include "core/InstrucaoDirecta.h"
#include "core/Sql.h"

namespace DiarioFornecedores {

namespace {

// The columns both orders read, in this order (the amount with its sign); by
// heading the name and the remarks follow.
const QString Colunas =
    QStringLiteral("m.data, m.fornecedor, m.tipo, m.numero, m.centrocusto, m.rubrica, m.situacao, "
                   "CASE WHEN m.afecta = '-' THEN -m.valor ELSE m.valor END");

// The selection's conditions, in the order the day book states them.
QString condicoes(const Criterios& c, QStringList& valores)
{
    QString sql = QStringLiteral(" WHERE m.natureza = 'F'");
    const std::pair<const std::optional<QString>*, const char*> filtros[] = {
        {&c.fornecedor, " AND m.fornecedor = ?"},   {&c.tipo, " AND m.tipo = ?"},
        {&c.situacao, " AND m.situacao = ?"},       {&c.centroCusto, " AND m.centrocusto = ?"},
        {&c.rubrica, " AND m.rubrica = ?"},
    };
    for (const auto& [valor, condicao] : filtros) {
        if (*valor) {
            sql += QLatin1String(condicao);
            valores << **valor;
        }
    }
    return sql;
}

// The period in the statement: a stored date is in it when it lies between
// the bounds as text and is a real day written "yyyy-mm-dd" (date() with a
// modifier gives it back unchanged only then: it carries "02-30" over into
// March).
const QString NoPeriodo = QStringLiteral(" AND m.data >= ? AND m.data <= ? AND date(m.data, '+0 days') = m.data");

// Whether the selection holds any row at all, in the period or not.
bool semRegistos(QSqlDatabase& db, const QString& condicao, const QStringList& valores)
{
    InstrucaoDirecta q(db, QStringLiteral("SELECT 1 FROM movfor m") + condicao + QStringLiteral(" LIMIT 1"));
    for (const QString& v : valores)
        q.liga(v);
    return !q.proxima();
}

// Reads the rows of the selection in the period, in the statement's order,
// and hands each to `linha`; false when the selection had none in the period.
template <typename Linha>
bool percorre(QSqlDatabase& db, const Criterios& criterios, const QString& colunas, const QString& juncao,
              const QString& ordem, Linha&& linha)
{
    QStringList valores;
    const QString condicao = condicoes(criterios, valores);
    if (!Periodo::eData(criterios.dataInicial) || !Periodo::eData(criterios.dataFinal))
        return false;
    InstrucaoDirecta q(db, QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM movfor m") + juncao +
                               condicao + NoPeriodo + QStringLiteral(" ORDER BY ") + ordem);
    for (const QString& v : valores)
        q.liga(v);
    q.liga(criterios.dataInicial).liga(criterios.dataFinal);
    bool algum = false;
    while (q.proxima()) {
        algum = true;
        linha(q);
    }
    return algum;
}

// One row's common columns, its codes named in the result's texts. Rows in
// date order come in runs of one date: the last date's code serves again
// without a look-up.
struct Leitor {
    Textos& textos;
    QString ultimaData;
    Codigo codigoData = 0;

    Movimento le(const InstrucaoDirecta& q)
    {
        Movimento m;
        const QString data = q.texto(0);
        if (data != ultimaData || ultimaData.isNull()) {
            codigoData = textos(data);
            ultimaData = textos[codigoData];
        }
        m.data = codigoData;
        m.fornecedor = textos(q.texto(1));
        m.tipo = textos(q.texto(2));
        m.numero = q.texto(3);
        m.centroCusto = textos(q.texto(4));
        m.rubrica = textos(q.texto(5));
        m.situacao = textos(q.texto(6));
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
    Leitor leitor{r.textos, {}, 0};
    const bool algum = percorre(db, criterios, Colunas, QString(),
                                QStringLiteral("m.data, m.tipo, m.fornecedor, m.record"),
                                [&](const InstrucaoDirecta& q) { r.movimentos.push_back(leitor.le(q)); });
    QStringList valores;
    r.semRegistos = !algum && semRegistos(db, condicoes(criterios, valores), valores);
    return r;
}

ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios)
{
    ResultadoRubricas r;
    Leitor leitor{r.textos, {}, 0};
    TextosRepetidos nomes;
    // Supplier codes are unique, so the join gives one row per movement.
    const bool algum = percorre(
        db, criterios, Colunas + QStringLiteral(", f.NOME, m.observa1, m.observa2"),
        QStringLiteral(" LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor"),
        QStringLiteral("m.rubrica, m.data, m.tipo, m.fornecedor, m.record"), [&](const InstrucaoDirecta& q) {
            Movimento m = leitor.le(q);
            m.nome = nomes(q.texto(8));
            m.observacoes = observacoes(q.texto(9), q.texto(10));
            // A heading's rows follow one another.
            if (r.rubricas.empty() || r.rubricas.back().rubrica != r.textos[m.rubrica])
                r.rubricas.push_back({r.textos[m.rubrica], {}, Montante()});
            Rubrica& grupo = r.rubricas.back();
            if (m.valor)
                grupo.subtotal += *m.valor;
            grupo.movimentos.push_back(std::move(m));
        });
    QStringList valores;
    r.semRegistos = !algum && semRegistos(db, condicoes(criterios, valores), valores);
    return r;
}

} // namespace DiarioFornecedores
