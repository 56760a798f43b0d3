/*
 * Plays the server side of an SMTP dialogue over a real socket. The constructor returns only after
 * the background thread has tried to listen and stored its port, so porta() can be read straight
 * away. Commands and finished messages are written under a mutex that the two getters also take,
 * and these hand out copies. Each wait in the thread is short, so the stop flag set by the
 * destructor and the time limit are both noticed soon.
 */
#include "ServidorSmtpTeste.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <optional>

namespace {

using Relogio = std::chrono::steady_clock;

} // namespace

ServidorSmtpTeste::ServidorSmtpTeste(QByteArray recusaDestinatario, bool recusaDados)
    : recusaDestinatario_(std::move(recusaDestinatario))
    , recusaDados_(recusaDados)
    , limite_(Relogio::now() + std::chrono::seconds(30))
{
    std::promise<void> pronto;
    auto escuta = pronto.get_future();
    fio_ = std::thread([this, &pronto] {
        // Created inside the thread because a Qt socket belongs to the thread that makes it; with
        // no event loop here, the waitFor calls move the data.
        QTcpServer servidor;
        // Port 0 lets the system pick a free one, which is known only after listening.
        servidor.listen(QHostAddress::LocalHost, 0);
        porta_ = servidor.serverPort();
        pronto.set_value();
        while (!parar_ && Relogio::now() < limite_) {
            if (!servidor.waitForNewConnection(50))
                continue;
            QTcpSocket* cliente = servidor.nextPendingConnection();
            auto responde = [cliente](const char* linha) {
                cliente->write(linha);
                cliente->write("\r\n");
                cliente->waitForBytesWritten(1000);
            };
            QByteArray recebido;
            // The next line the client sends, without its line end; none once
            // it went away or the time is up.
            auto linha = [&]() -> std::optional<QByteArray> {
                // Data may arrive split or joined: "NOOP\r\nQU" yields "NOOP" and keeps "QU" for
                // the next call. A line already complete is returned even if the client has left.
                while (!recebido.contains("\r\n")) {
                    if (parar_ || Relogio::now() >= limite_ || cliente->state() != QAbstractSocket::ConnectedState)
                        return std::nullopt;
                    if (cliente->waitForReadyRead(50))
                        recebido += cliente->readAll();
                }
                const qsizetype fim = recebido.indexOf("\r\n");
                const QByteArray l = recebido.left(fim);
                recebido.remove(0, fim + 2);
                return l;
            };
            responde("220 teste ESMTP");
            Mensagem m;
            while (const auto comando = linha()) {
                {
                    std::lock_guard g(mutex_);
                    comandos_ << *comando;
                }
                const QByteArray verbo = comando->left(4).toUpper();
                // "MAIL FROM:<a@b>" gives "<a@b>"; without a colon indexOf is -1 and the whole
                // command is taken.
                const QByteArray argumento = comando->mid(comando->indexOf(':') + 1).trimmed();
                if (verbo == "EHLO" || verbo == "HELO") {
                    responde("250 teste");
                } else if (verbo == "MAIL") {
                    m = Mensagem{argumento, {}, {}};
                    responde("250 OK");
                } else if (verbo == "RCPT") {
                    // The empty text must be ruled out first: every byte array contains it, so all
                    // recipients would be refused.
                    if (!recusaDestinatario_.isEmpty() && argumento.contains(recusaDestinatario_)) {
                        responde("550 Destinatario desconhecido");
                    } else {
                        m.para << argumento;
                        responde("250 OK");
                    }
                } else if (verbo == "DATA") {
                    if (recusaDados_) {
                        responde("554 Recusada");
                        continue;
                    }
                    responde("354 Fim com <CRLF>.<CRLF>");
                    bool completa = false;
                    while (const auto l = linha()) {
                        if (*l == ".") {
                            completa = true;
                            break;
                        }
                        // A client doubles a leading dot so that a lone one can end the message:
                        // "..a" is kept as ".a". The line end that linha() removed is put back.
                        m.dados += (l->startsWith("..") ? l->mid(1) : *l) + "\r\n";
                    }
                    // The client left or time ran out before the final dot, so the partial message
                    // is not kept.
                    if (!completa)
                        break;
                    {
                        std::lock_guard g(mutex_);
                        mensagens_.push_back(m);
                    }
                    responde("250 OK");
                } else if (verbo == "QUIT") {
                    responde("221 Adeus");
                    break;
                } else if (verbo == "RSET" || verbo == "NOOP") {
                    responde("250 OK");
                } else {
                    responde("502 Comando desconhecido");
                }
            }
            cliente->close();
            delete cliente;
        }
    });
    // Also keeps pronto, captured by reference, alive until the thread has signalled it.
    escuta.wait();
}

ServidorSmtpTeste::~ServidorSmtpTeste()
{
    parar_ = true;
    // The thread uses the members, so it must end before they are destroyed.
    fio_.join();
}

std::vector<ServidorSmtpTeste::Mensagem> ServidorSmtpTeste::mensagens() const
{
    std::lock_guard g(mutex_);
    return mensagens_;
}

QList<QByteArray> ServidorSmtpTeste::comandos() const
{
    std::lock_guard g(mutex_);
    return comandos_;
}

quint16 ServidorSmtpTeste::portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read before closing, since a server that is not listening reports port 0.
    const quint16 p = s.serverPort();
    s.close();
    return p;
}
