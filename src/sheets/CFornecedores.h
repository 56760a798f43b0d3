#pragma once

#include "sheets/CCFacturas.h"

#include <QString>

// One supplier under one heading of the sheet tree; the same supplier under
// two headings is two nodes, each with its own documents.
struct CFornecedores {
    QString Codigo;
    QString Nome;
    QString Morada;
    QString Localidade;
    QString CodPost;       // the postal code, then " " and its place name when the code is listed
    QString Nib;           // the NIB trimmed, "/", the bank code
    QString Contrib;       // taxpayer number
    QString FacturaAntiga; // date of the earliest document here; "" without documents
    bool Interno = false;
    ::CCFacturas CCFacturas;
};
