#pragma once

#include "core/ModuloPq.h"

#include <QObject>

// The server's client library as a plug-in: the library's own functions.
class PqBiblioteca : public QObject, public ModuloPq {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ModuloPq_iid)
    Q_INTERFACES(ModuloPq)
public:
    const FuncoesPq& funcoes() const override;
};
