#pragma once

#include "printing/ModuloCorreio.h"

#include <QObject>

// The mail plug-in: the message sent through libcurl's SMTP with a MIME body.
class CorreioCurl : public QObject, public ModuloCorreio {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ModuloCorreio_iid)
    Q_INTERFACES(ModuloCorreio)
public:
    CorreioCurl();
    RespostaCorreio envia(const PedidoCorreio& pedido, const std::function<void()>& aoEnviar) override;
};
