#pragma once

#include "printing/ModuloXlsx.h"

#include <QObject>

// The spreadsheet plug-in: the library's own functions.
class XlsxBiblioteca : public QObject, public ModuloXlsx {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ModuloXlsx_iid)
    Q_INTERFACES(ModuloXlsx)
public:
    const FuncoesXlsx& funcoes() const override;
};
