#pragma once

#include "core/Dialecto.h"

#include <QString>

// Where the settings (section "Config") say the year lives: a file of this
// machine (PathMDB, Filename) or a database on a server (the Servidor* keys,
// chosen when Local is "Servidor"). No password is ever stored: libpq's
// password file gives it, or it is typed at sign-on.
struct LocalGuardado {
    bool noServidor = false;
    QString pasta;    // the data folder of this machine, in both cases
    QString ficheiro; // the year's file, kept while a server is chosen
    // The server as stored; a port that is no port reads as 0 (see porta),
    // a TLS mode as it is written.
    Servidor servidor;
    QString porta;     // the port as written in the settings, "5432" when none is
    QString baseDados; // the year's database on the server ("publ" + year)

    static LocalGuardado le();
    // Throw ErroBD when the settings cannot be written.
    static void gravaFicheiro(const QString& pasta, const QString& ficheiro);
    static void gravaServidor(const Servidor& servidor, const QString& baseDados);

    // A server chosen without host or database: nothing to open.
    bool incompleto() const { return noServidor && (servidor.host.trimmed().isEmpty() || baseDados.isEmpty()); }
    // Why the stored server cannot be used as it is (a port or a TLS mode
    // the program refuses), in Portuguese; "" when it can, or when a file is
    // chosen. Nothing is to connect then.
    QString recusa() const;

    // What a connection is opened from: the file's path or the server's address.
    QString local() const;
};
