#pragma once

#include <QSqlDatabase>
#include <QString>

// The connections to a year on a server that windows of this process let go
// idle, kept open for the next window of the same year and user
// (Ligacao::daJanela), so that it signs on with no new session: on a server
// a session's start is a round trip for each step of the sign-on and of the
// driver's set-up, and a process the server starts. Only a connection with
// nothing open is kept (no transaction), and one for each year at most. For
// the user-interface thread; each entry is a connection's name in Qt's
// registry, where it stays open while kept.
namespace LigacoesGuardadas {

// The name of a connection kept for `local`, taken out of the store; empty
// when none is kept.
QString toma(const QString& local);

// Whether `db` is a connection to a server with nothing open: connected, no
// transaction, no write that may be open (Ligacao::escritaAberta).
bool ociosa(const QSqlDatabase& db);

// Keeps `db`, named `nome`, for `local` when it is idle (ociosa) and there is
// room; false when it is to be closed.
bool guarda(const QString& local, const QString& nome, const QSqlDatabase& db);

// Closes every connection kept. Whatever needs the year alone and the
// sign-off call it, through LigacaoLeitura::fecha().
void fecha();

} // namespace LigacoesGuardadas
