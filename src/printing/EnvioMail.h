#pragma once

#include "printing/ModuloCorreio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One e-mail message sent through an SMTP server, in the steps the mail
// window shows: the sender checked, the files attached, the message built,
// then sent. Each step gives back the text that tells the user why it
// failed, or an empty text. It shows nothing itself. The sending itself is
// the mail plug-in's (ModuloCorreio), loaded when a message is first built.
class EnvioMail {
public:
    struct Mensagem {
        QString servidor;   // host, or host:port (25 when none is given)
        QString para;       // recipients, separated by "," or ";"
        QString de;         // sender
        QString assunto;
        QString texto;
        QString copia;      // copy recipients, as `para`
        QString utilizador; // the server's login; none when blank
        QString senha;
    };

    struct Resultado {
        bool aceite = false; // the server took the message
        QString falha;
    };

    explicit EnvioMail(Mensagem m);

    // The files of a folder whose names match a pattern: patterns separated
    // by ";", "*" and "?" the only wildcards, case ignored; in name order.
    static QStringList ficheirosAnexos(const QString& pasta, const QString& padrao);
    // The addresses of a list separated by "," or ";" (the part within
    // "<" and ">" where a name goes with it).
    static QStringList enderecos(const QString& lista);
    // A subject or file name as it goes in the message: as it is when plain
    // ASCII, else as encoded words of UTF-8.
    static QByteArray cabecalho(const QString& valor);

    // Checks the sender.
    QString inicia();
    // Attaches a file; one that no longer exists is passed over.
    QString anexa(const QString& caminho);
    // Builds the message with its attachments (and loads the mail plug-in).
    QString codifica();
    // Connects, sends and disconnects. It waits on the server, so the window
    // runs it on a thread of its own; `aoEnviar` is called on that thread
    // once connected, when the message starts to go out.
    Resultado envia(const std::function<void()>& aoEnviar = {});

    // Seconds allowed to connect, and to go on without a byte moving.
    static constexpr long EsperaLigacao = 30;
    static constexpr long EsperaParado = 60;

private:
    Mensagem m_;
    QStringList anexos_;
    ModuloCorreio* modulo_ = nullptr;
    std::optional<PedidoCorreio> pedido_;
};
