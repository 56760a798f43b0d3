#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtPlugin>

#include <functional>

// The sending of a mail over SMTP, built as a plug-in of its own
// (publ_correio, loaded through Modulo): the program maps the mail library
// and its TLS libraries only once a user sends a mail. EnvioMail makes the
// message (addresses, header lines, parts); the plug-in hands it to the
// library and the server.

// A message ready to go, every text already in the form it is sent in.
struct PedidoCorreio {
    struct Anexo {
        QByteArray ficheiro; // the file's path, in the system's encoding
        QByteArray nome;     // the name it goes by
        QByteArray tipo;     // its MIME type
    };

    QByteArray url;                  // smtp://host:port (smtps:// on 465)
    QByteArray remetente;            // "<address>"
    QList<QByteArray> destinatarios; // "<address>" each
    QList<QByteArray> cabecalhos;    // whole header lines, without line ends
    bool comTexto = false;           // a text part, even when empty
    QByteArray texto;                // UTF-8, lines ending in CRLF
    QList<Anexo> anexos;
    QByteArray utilizador; // the server's login; none when empty
    QByteArray senha;
    long esperaLigacao = 30; // seconds allowed to connect
    long esperaParado = 60;  // seconds allowed without a byte moving
};

struct RespostaCorreio {
    enum class Falha {
        Nenhuma,
        Codificacao, // the message could not be made
        Rede,        // the conversation with the server failed
        Outra,       // the library's own: codigo and texto say which
    };
    Falha falha = Falha::Nenhuma;
    bool aEnviar = false; // the message had begun to go out
    int codigo = 0;
    QString texto;
};

class ModuloCorreio {
public:
    virtual ~ModuloCorreio() = default;
    // Connects, sends and disconnects. It waits on the server, so the caller
    // runs it on a thread of its own; `aoEnviar` is called on that thread
    // once connected, when the message starts to go out.
    virtual RespostaCorreio envia(const PedidoCorreio& pedido, const std::function<void()>& aoEnviar) = 0;
};

#define ModuloCorreio_iid "pt.publ.ModuloCorreio/1"
Q_DECLARE_INTERFACE(ModuloCorreio, ModuloCorreio_iid)
