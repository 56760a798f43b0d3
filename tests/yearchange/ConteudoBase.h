#pragma once

#include "core/Ligacao.h"
#include "core/Sql.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// Every row of every table of a year file, as text, in each table's order:
// what a dump of the file would show.
inline QMap<QString, QStringList> conteudoBase(QSqlDatabase& db)
{
    QMap<QString, QStringList> r;
    QStringList tabelas;
    Sql::percorre(db,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"),
                  {}, [&tabelas](const QSqlQuery& q) { tabelas << q.value(0).toString(); });
    for (const QString& t : tabelas) {
        QStringList& linhas = r[t.toLower()];
        const QString sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t);
        Sql::percorre(db, sql, {}, [&linhas](const QSqlQuery& q) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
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
