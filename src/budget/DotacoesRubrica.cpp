#include "budget/DotacoesRubrica.h"

#include "core/Brancos.h"
#include "core/Sql.h"

#include <QSqlQuery>

DotacoesRubrica LeDotacoesRubrica(QSqlDatabase& db, const QString& rubrica, const QVariant& centro)
{
    // Index movplano_C gives the heading's rows; the four sums are one pass.
    static const QString Sinal = QStringLiteral("(CASE ucase(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                                                "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END)");
    static const QString Sql_ =
        QStringLiteral("SELECT SUM(CASE WHEN ucase(substr(tipo, 1, 1)) = 'I' THEN valor END), SUM(%1), "
                       "SUM(CASE WHEN c AND ucase(substr(tipo, 1, 1)) = 'I' THEN valor END), "
                       "SUM(CASE WHEN c THEN %1 END) "
                       "FROM (SELECT tipo, valor, ucase(trim(centrocusto)) = ? AS c FROM movplano WHERE conta = ?)")
            .arg(Sinal);
    const QVariant cc = centro.isNull() ? QVariant() : QVariant(aparaBrancos(centro.toString()).toUpper());
    DotacoesRubrica d;
    Sql::percorre(db, Sql_, {cc, aparaBrancos(rubrica)}, [&d](const QSqlQuery& q) {
        d.inicial = Sql::montante(q.value(0));
        d.revista = Sql::montante(q.value(1));
        d.inicialCentro = Sql::montante(q.value(2));
        d.revistaCentro = Sql::montante(q.value(3));
    });
    return d;
}
