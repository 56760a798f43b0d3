#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A mail server for the tests, on the loopback address: it answers one
// client at a time on a thread of its own, keeps every command and message it
// is given, can refuse one recipient or every message, and stops by itself
// after a while in any case.
class ServidorSmtpTeste {
public:
    struct Mensagem {
        QByteArray de;
        QList<QByteArray> para;
        QByteArray dados; // as it came, dots restored
    };

    explicit ServidorSmtpTeste(QByteArray recusaDestinatario = {}, bool recusaDados = false);
    ~ServidorSmtpTeste();
    ServidorSmtpTeste(const ServidorSmtpTeste&) = delete;
    ServidorSmtpTeste& operator=(const ServidorSmtpTeste&) = delete;

    quint16 porta() const { return porta_; }
    std::vector<Mensagem> mensagens() const;
    QList<QByteArray> comandos() const;

    // A port on the loopback address where nothing listens.
    static quint16 portaFechada();

private:
    void corre();

    const QByteArray recusaDestinatario_;
    const bool recusaDados_;
    const std::chrono::steady_clock::time_point limite_;
    std::atomic<bool> parar_ = false;
    std::atomic<quint16> porta_ = 0;
    mutable std::mutex mutex_;
    std::vector<Mensagem> mensagens_;
    QList<QByteArray> comandos_;
    std::thread fio_;
};
