#pragma once

#include <QString>

class ErroBD;

// What the user reads when a server year cannot be reached: the server out of
// reach, the user or password refused, the user without access to the year,
// the year missing there, an address that is not one. Empty for any other
// error, or a file. The sign-on and the administrator's tool say it alike.
QString mensagemServidor(const ErroBD& erro, const QString& local);
