/*
 * Pairs the chart's headings that have budget movements with their period histories. The two
 * heading queries share one SELECT and append their own clauses, so both yield rows that the same
 * two-column reader takes. The range is not tested in SQL: calcula filters the headings in memory
 * with naFaixa, asks for the histories in one call and joins the two lists by position.
 */
#include "planlistings/HistoricoRubricas.h"

#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace HistoricoRubricas {

namespace {

// A heading with budget movements, its code as a movement holds it (the
// spelling that sorts first where several differ in case); the join compares
// codes as the chart's index does, letter case aside.
const QString Orcamentadas = QStringLiteral("SELECT min(movplano.conta || ''), plano.titulo FROM movplano "
                                            "INNER JOIN plano ON movplano.conta = plano.codigo");

Rubrica rubrica(const QSqlQuery& q) { return {Sql::texto(q.value(0)), Sql::texto(q.value(1))}; }

QString chave(const QString& codigo) { return aparaBrancos(codigo).toUpper(); }

} // namespace

QList<Rubrica> orcamentadas(QSqlDatabase& db)
{
    QList<Rubrica> r;
    Sql::percorre(db, Orcamentadas + QStringLiteral(" GROUP BY movplano.conta, plano.titulo ORDER BY movplano.conta"),
                  {}, [&r](const QSqlQuery& q) { r.append(rubrica(q)); });
    return r;
}

std::optional<Rubrica> procura(QSqlDatabase& db, const QString& codigo)
{
    std::optional<Rubrica> r;
    // The grouping matters when no row matches: min without GROUP BY would still return one row of
    // nulls, whereas the grouped query returns none and r stays empty.
    Sql::percorre(db, Orcamentadas + QStringLiteral(" WHERE movplano.conta = ? GROUP BY plano.titulo"),
                  {aparaBrancos(codigo)}, [&r](const QSqlQuery& q) { r = rubrica(q); });
    return r;
}

int comparaCodigos(const QString& a, const QString& b) { return QString::compare(chave(a), chave(b)); }

bool naFaixa(const QString& codigo, const QString& inicial, const QString& final)
{
    // A longer code sorts after its own prefix: from 01.02 to 01.03, 01.02.01 is in but 01.03.01
    // is out.
    return comparaCodigos(codigo, inicial) >= 0 && comparaCodigos(codigo, final) <= 0;
}

Listagem calcula(QSqlDatabase& db, const QString& inicial, const QString& final, const QString& centro)
{
    Listagem l;
    l.controlo = controloHistorico(db);
    QList<Rubrica> rubricas;
    QStringList codigos;
    for (const Rubrica& r : orcamentadas(db)) {
        if (naFaixa(r.conta, inicial, final)) {
            rubricas.append(r);
            codigos.append(aparaBrancos(r.conta));
        }
    }
    const std::vector<HistoricoRubrica> historicos = historicoRubricas(db, codigos, centro, l.controlo);
    l.blocos.reserve(historicos.size());
    // The index serves both lists, so historicoRubricas must give one entry a code, in the order
    // of codigos.
    for (qsizetype i = 0; i < rubricas.size(); ++i)
        l.blocos.push_back({rubricas[i], historicos[std::size_t(i)]});
    return l;
}

} // namespace HistoricoRubricas
