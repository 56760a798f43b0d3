#pragma once

#include <QString>

#include <atomic>
#include <memory>

class QThread;

// A listener of a test's own where a connection to a server would arrive,
// to tell whether anything tried to connect: it counts the connections that
// reach it and closes each at once, so that a client that did connect fails
// at once instead of waiting for an answer. On a thread of its own, since the
// client blocks the test's.
class EscutaLigacoes {
public:
    // On the loopback address, at a port of its own (porta()).
    EscutaLigacoes();
    // At the socket libpq reaches for a host that is a folder and that port
    // (<pasta>/.s.PGSQL.<porta>).
    EscutaLigacoes(const QString& pasta, int porta);
    ~EscutaLigacoes();
    EscutaLigacoes(const EscutaLigacoes&) = delete;
    EscutaLigacoes& operator=(const EscutaLigacoes&) = delete;

    // Whether it listens (false: the port or the socket could not be had).
    bool escuta() const { return escuta_; }
    int porta() const { return porta_; }
    // The connections that reached it so far. A client that connected has
    // been closed by the time it returns, so the count already holds it.
    int ligacoes() const { return ligacoes_; }

private:
    std::atomic<bool> parar_ = false;
    std::atomic<int> ligacoes_ = 0;
    bool escuta_ = false;
    int porta_ = 0;
    std::unique_ptr<QThread> fio_;
};
