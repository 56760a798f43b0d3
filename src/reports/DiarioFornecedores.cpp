#include "reports/DiarioFornecedores.h"

#include "reports/Periodo.h"

#include "core/Sql.h"

#include <QSqlQuery>

namespace DiarioFornecedores {

namespace {

// The columns both orders read, in this order; by heading the name and the
// remarks follow.
const QString Colunas = QStringLiteral(
    "m.data, m.fornecedor, m.tipo, m.numero, m.centrocusto, m.rubrica, m.situacao, m.afecta, m.valor");

// The selection's conditions, in the order the day book states them.
QString condicoes(const Criterios& c, QVariantList& valores)
{
    QString sql = QStringLiteral(" WHERE m.natureza = ?");
    valores << QStringLiteral("F");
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

Movimento le(const QSqlQuery& q)
{
    Movimento m;
    m.data = q.value(0).toString();
    m.fornecedor = q.value(1).toString();
    m.tipo = q.value(2).toString();
    m.numero = q.value(3).toString();
    m.centroCusto = q.value(4).toString();
    m.rubrica = q.value(5).toString();
    m.situacao = q.value(6).toString();
    const QVariant valor = q.value(8);
    if (!valor.isNull()) {
        const Montante v = Sql::montante(valor);
        m.valor = q.value(7).toString() == u"-" ? -v : v;
    }
    return m;
}

QString observacoes(const QVariant& observa1, const QVariant& observa2)
{
    QString texto = observa1.toString().trimmed();
    const QString segunda = observa2.toString().trimmed();
    if (!segunda.isEmpty())
        texto += u';' + segunda;
    return texto;
}

} // namespace

Resultado porData(QSqlDatabase& db, const Criterios& criterios)
{
    QVariantList valores;
    const QString sql = QStringLiteral("SELECT ") + Colunas + QStringLiteral(" FROM movfor m") +
                        condicoes(criterios, valores) +
                        QStringLiteral(" ORDER BY m.data, m.tipo, m.fornecedor, m.record");
    Resultado r;
    Periodo periodo(criterios.dataInicial, criterios.dataFinal);
    Sql::percorre(db, sql, valores, [&](const QSqlQuery& q) {
        r.semRegistos = false;
        if (periodo.contem(q.value(0).toString()))
            r.movimentos.push_back(le(q));
    });
    return r;
}

ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios)
{
    QVariantList valores;
    // Supplier codes are unique, so the join gives one row per movement.
    const QString sql = QStringLiteral("SELECT ") + Colunas +
                        QStringLiteral(", f.NOME, m.observa1, m.observa2 FROM movfor m "
                                       "LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor") +
                        condicoes(criterios, valores) +
                        QStringLiteral(" ORDER BY m.rubrica, m.data, m.tipo, m.fornecedor, m.record");
    ResultadoRubricas r;
    Periodo periodo(criterios.dataInicial, criterios.dataFinal);
    Sql::percorre(db, sql, valores, [&](const QSqlQuery& q) {
        r.semRegistos = false;
        if (!periodo.contem(q.value(0).toString()))
            return;
        Movimento m = le(q);
        m.nome = q.value(9).toString();
        m.observacoes = observacoes(q.value(10), q.value(11));
        // A heading's rows follow one another; its group opens with the
        // first of them in the period.
        if (r.rubricas.empty() || r.rubricas.back().rubrica != m.rubrica)
            r.rubricas.push_back({m.rubrica, {}, Montante()});
        Rubrica& grupo = r.rubricas.back();
        if (m.valor)
            grupo.subtotal += *m.valor;
        grupo.movimentos.push_back(std::move(m));
    });
    return r;
}

} // namespace DiarioFornecedores
