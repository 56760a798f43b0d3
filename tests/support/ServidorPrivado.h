#pragma once

#include "core/Dialecto.h"

#include <QString>

#include <memory>

// A PostgreSQL cluster of one test's own (scripts/servidor-ensaio.sh), for
// what the run's shared cluster must not undergo: a restart, a full disk, a
// copy of it put in its place. Started by the constructor (a couple of
// seconds: share one among the cases of a suite, or doProcesso()); stopped
// and removed, with any small disk unmounted, by the destructor. Its
// messages are English, as the run's cluster's, but to a session whose
// lc_messages is 'C.UTF-8' (a database's setting), German.
class ServidorPrivado {
public:
    ServidorPrivado();
    ~ServidorPrivado();

    // A copy of the cluster as it is now (pg_basebackup: its years, roles
    // and passwords, the same system identifier and history), started on a
    // port of its own; a standby (Copia::Standby) follows the cluster until
    // promovida(). Its erro() says why it did not start. A second or so for
    // a small cluster.
    enum class Copia { Separada, Standby };
    std::unique_ptr<ServidorPrivado> copia(Copia tipo) const;
    // A standby made a server of its own (pg_ctl promote, waited for); false
    // with erro() when that failed.
    bool promove();

    // One for every suite of the test process that asks for it, started
    // when first asked for; stopped by paraDoProcesso(), which the test's
    // main calls once every case has run.
    static ServidorPrivado& doProcesso();
    static void paraDoProcesso();
    ServidorPrivado(const ServidorPrivado&) = delete;
    ServidorPrivado& operator=(const ServidorPrivado&) = delete;

    // Whether it runs; when not, erro() says why (the script's output).
    bool arrancou() const { return !pasta_.isEmpty(); }
    const QString& erro() const { return erro_; }
    // The cluster's administrator (its superuser), password included.
    const Servidor& servidor() const { return servidor_; }
    // The workstations' role on it, password included.
    const Servidor& posto() const { return posto_; }
    const QString& pasta() const { return pasta_; }

    // A new year database with the program's layout, under a name of its
    // own ("p<n>_publ<ano>"), owned by the years' owner role with the
    // workstations' rights; its address (LocalAno) as the workstations'
    // role reaches it, whose connections find the password as if typed at
    // sign-on. Throws ErroBD.
    QString criaAno(int ano);
    // The same year as the administrator reaches it.
    QString comoAdministrador(const QString& local) const;

    // Stops the server as an administrator's restart does (every session
    // ended) and starts it again on the same port; false, with erro(), when
    // that failed.
    bool reinicia();

    // A filesystem of `kib` KiB of the server's owner, mounted in the
    // cluster's folder (tmpfs); its path, or empty with erro() when mounting
    // is refused (not run as root).
    QString discoPequeno(int kib);

private:
    struct DeCopia {};
    ServidorPrivado(DeCopia, const ServidorPrivado& origem, Copia tipo);
    // Takes the settings the script printed (export lines); erro() holds
    // what it printed when that named no folder.
    void leSaida(const QString& texto);

    QString pasta_;
    QString erro_;
    Servidor servidor_;
    Servidor posto_;
    QStringList montados_;
};
