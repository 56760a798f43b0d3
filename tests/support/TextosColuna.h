#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The first column of every row the statement gives, as texts in the rows'
// order (Null as ""): what a test compares a table's contents with, on
// either engine.
QStringList textosColuna(QSqlDatabase& db, const QString& sql, const QVariantList& parametros = {});
