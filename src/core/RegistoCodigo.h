#pragma once

#include <QString>

// A code and its text: postal codes, supplier families, islands, users (the
// name as the text), the entries of a list over a table. Null reads as "".
struct RegistoCodigo {
    QString codigo;
    QString descricao;
};
