#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The dated safety copy of the year database made before headings of
// processed movements are changed: one a day, in the data folder.
namespace CopiaDatada {

// The date in the regional short format followed by the database's file
// name (a server year's: the name its year's file has); a character that
// cannot stand in a file name becomes "-".
QString nome(const QDate& dia, const QString& formatoData, const QString& baseDados);

// Makes the copy of the year open on `db` in `pasta`, a consistent one
// although other connections write to the year meanwhile, readable by its
// owner only: from a server year, a year file of the same rows. Nothing is made when a file of that name exists. Returns the copy's
// path, or "" when it already existed; throws ErroBD when it cannot be made.
QString faz(QSqlDatabase& db, const QString& pasta, const QDate& dia, const QString& formatoData,
            const QString& baseDados);

} // namespace CopiaDatada
