#include "budget/DotacoesRubrica.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

DotacoesRubrica LeDotacoesRubrica(QSqlDatabase& db, const QString& rubrica, const QVariant& centro)
{
    // One pass over the heading's rows (index movplano_C); the inner select
    // works out each row's type and cost-centre test once (its LIMIT keeps
    // it from being folded into the four sums, which would repeat them).
    // Both ignore case as the columns do: LIKE and lower() fold every letter
    // on both engines (SemCaixa), as NOCASE and citext do.
    static const QString Sinal =
        QStringLiteral("(CASE t WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END)");
    static const QString Sql_ =
        QStringLiteral("SELECT SUM(CASE WHEN t = 'I' THEN valor END), SUM(%1), "
                       "SUM(CASE WHEN c AND t = 'I' THEN valor END), SUM(CASE WHEN c THEN %1 END) "
                       "FROM (SELECT CASE WHEN tipo LIKE 'I%' THEN 'I' WHEN tipo LIKE 'R%' THEN 'R' "
                       "WHEN tipo LIKE 'A%' THEN 'A' END AS t, valor, "
                       "lower(trim(centrocusto)) = lower(CAST(? AS TEXT)) AS c "
                       "FROM movplano WHERE conta = ?%2) AS m")
            .arg(Sinal, SelecaoMovimentos::semFusao());
    const QVariant cc = centro.isNull() ? QVariant() : QVariant(aparaBrancos(centro.toString()));
    DotacoesRubrica d;
    Sql::percorre(db, Sql_, {cc, aparaBrancos(rubrica)}, [&d](const QSqlQuery& q) {
        d.inicial = Sql::montante(q.value(0));
        d.revista = Sql::montante(q.value(1));
        d.inicialCentro = Sql::montante(q.value(2));
        d.revistaCentro = Sql::montante(q.value(3));
    });
    return d;
}
