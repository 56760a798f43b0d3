#pragma once

#include <QSqlDatabase>
#include <QString>

class LeiturasJuntas;
struct ValoresSessao;

// Appends one audit row to History on the caller's connection, inside the
// caller's transaction: the signed-on user, the time, the text cut to 100
// characters and the word of the action letter (C, E, A, R, V, either case).
// A letter outside that set, or a row that cannot be written, throws ErroBD, so that the caller rolls back the change it
// records and shows the error: no change is stored without its audit row.
void RegistaHistory(QSqlDatabase& db, const QString& texto, const QString& accao);
// The same for the user of the given session values.
void RegistaHistory(QSqlDatabase& db, const QString& texto, const QString& accao, const ValoresSessao& sessao);
// The same row joined to the other writes of the save (Escritas::NaTransaccao),
// in their round trip.
void RegistaHistory(LeiturasJuntas& juntas, const QString& texto, const QString& accao, const ValoresSessao& sessao);

// The word stored for an action letter, "" when the letter is not one of them.
QString PalavraAccao(const QString& accao);
