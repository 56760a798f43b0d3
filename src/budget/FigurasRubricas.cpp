#include "budget/FigurasRubricas.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace S = SelecaoMovimentos;

QString chaveRubrica(const QString& rubrica)
{
    QString r = rubrica;
    for (QChar& c : r) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return r;
}

QMap<QString, FigurasRubrica> FigurasRubricas(QSqlDatabase& db, const QString& dataInicial,
                                              const QString& dataFinal)
{
    QMap<QString, FigurasRubrica> r;
    auto figuras = [&r](const QVariant& codigo) -> FigurasRubrica& {
        const QString rubrica = Sql::texto(codigo);
        FigurasRubrica& f = r[chaveRubrica(rubrica)];
        if (f.rubrica.isEmpty())
            f.rubrica = rubrica;
        return f;
    };

    // Grouped as the per-heading sums select: codes equal without regard to
    // case are one heading.
    Sql::percorre(db,
                  QStringLiteral("SELECT conta, "
                                 "SUM(CASE WHEN ucase(substr(tipo, 1, 1)) = 'I' THEN valor END), "
                                 "SUM(CASE WHEN ucase(substr(tipo, 1, 1)) = 'R' THEN valor END), "
                                 "SUM(CASE WHEN ucase(substr(tipo, 1, 1)) = 'A' THEN valor END) "
                                 "FROM movplano WHERE conta IS NOT NULL GROUP BY conta"),
                  {}, [&](const QSqlQuery& q) {
                      FigurasRubrica& f = figuras(q.value(0));
                      f.inicial += Sql::montante(q.value(1));
                      f.reforcos += Sql::montante(q.value(2));
                      f.abates += Sql::montante(q.value(3));
                  });

    const QString sql =
        QStringLiteral("SELECT rubrica, "
                       "SUM(CASE WHEN %1 AND NOT %2 THEN valor END), "
                       "SUM(CASE WHEN %3 AND NOT %2 THEN %4 END), "
                       "SUM(CASE WHEN %3 AND %5 THEN %4 END) "
                       "FROM movfor WHERE rubrica IS NOT NULL AND data >= ? AND data <= ? GROUP BY rubrica")
            .arg(S::cativo(), S::ligado(), S::processado(), S::valorAssinado(), S::pago());
    Sql::percorre(db, sql, {dataInicial, dataFinal}, [&](const QSqlQuery& q) {
        FigurasRubrica& f = figuras(q.value(0));
        f.cativos += Sql::montante(q.value(1));
        f.executado += Sql::montante(q.value(2));
        f.pago += Sql::montante(q.value(3));
    });
    return r;
}
