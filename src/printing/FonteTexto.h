#pragma once

#include <QString>

// A font as documents name it: the family the layout asks for (mapped to an
// installed family only when drawn or measured) and a size in points.
struct FonteTexto {
    QString nome = QStringLiteral("Times New Roman");
    double tamanho = 10;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;

    friend bool operator==(const FonteTexto&, const FonteTexto&) = default;
};
