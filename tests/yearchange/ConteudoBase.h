#pragma once

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// Every row of every table of a year database, as text, in each table's
// order: what a dump of it would show.
inline QMap<QString, QStringList> conteudoBase(QSqlDatabase& db)
{
    QMap<QString, QStringList> r;
    for (const QString& t : Esquema::tabelas(db)) {
        QStringList& linhas = r[t.toLower()];
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t);
        Sql::percorre(db, sql, {}, [&linhas](const QSqlQuery& q) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) {
                // The server's row key is a column of its own, which a refill
                // moves on; a file's stays out of "*".
                if (q.record().fieldName(i).compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
                    continue;
                valores << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
            }
            linhas << valores.join(u'|');
        });
    }
    return r;
}

inline QMap<QString, QStringList> conteudoBase(const QString& caminho)
{
    Ligacao l(caminho);
    return conteudoBase(l.db());
}
