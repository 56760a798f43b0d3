#pragma once

#include <QSqlDatabase>
#include <QString>

// Appends one audit row to History on the caller's connection (inside the
// caller's transaction when there is one): the signed-on user, the time, the
// text cut to 100 characters and the word of the action letter (C, E, A, R,
// V, either case). A letter outside that set shows a message and writes
// nothing. It never fails its caller: a row that cannot be written is missing.
void RegistaHistory(QSqlDatabase& db, const QString& texto, const QString& accao);

// The word stored for an action letter, "" when the letter is not one of them.
QString PalavraAccao(const QString& accao);
