/*
 * Counts the connections that reach a TCP port or a local socket, on a thread of the object's own.
 * Each constructor starts the thread and blocks on a promise until the attempt to listen has an
 * outcome, so escuta() is settled before the test goes on. From then on the two sides share the
 * stop flag and the count, both atomic.
 */
#include "EscutaLigacoes.h"

#include <QDir>
#include <QHostAddress>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

namespace {

// Takes every connection the server has waiting, closing each, until told
// to stop.
template <class Servidor>
void atende(Servidor& servidor, const std::atomic<bool>& parar, std::atomic<int>& ligacoes)
{
    while (!parar) {
        // The 20 ms limit brings the loop back to the stop flag when nobody connects, so the
        // destructor's wait ends soon.
        if (!servidor.waitForNewConnection(20))
            continue;
        while (auto* cliente = servidor.nextPendingConnection()) {
            // Counted before the abort, so a client that finds itself closed is already in the
            // count.
            ++ligacoes;
            cliente->abort();
            delete cliente;
        }
    }
}

} // namespace

EscutaLigacoes::EscutaLigacoes()
{
    std::promise<int> pronto;
    std::future<int> porta = pronto.get_future();
    fio_.reset(QThread::create([this, &pronto] {
        QTcpServer servidor;
        if (!servidor.listen(QHostAddress::LocalHost, 0)) {
            pronto.set_value(0);
            return;
        }
        pronto.set_value(servidor.serverPort());
        atende(servidor, parar_, ligacoes_);
    }));
    fio_->start();
    porta_ = porta.get();
    escuta_ = porta_ != 0;
}

EscutaLigacoes::EscutaLigacoes(const QString& pasta, int porta) : porta_(porta)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral(".s.PGSQL.%1").arg(porta));
    std::promise<bool> pronto;
    std::future<bool> escuta = pronto.get_future();
    fio_.reset(QThread::create([this, caminho, &pronto] {
        QLocalServer servidor;
        // A socket file left at the path would make listen fail.
        QLocalServer::removeServer(caminho);
        if (!servidor.listen(caminho)) {
            pronto.set_value(false);
            return;
        }
        pronto.set_value(true);
        atende(servidor, parar_, ligacoes_);
    }));
    fio_->start();
    escuta_ = escuta.get();
}

EscutaLigacoes::~EscutaLigacoes()
{
    parar_ = true;
    fio_->wait();
}
