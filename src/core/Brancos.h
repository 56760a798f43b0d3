#pragma once

#include <QString>

// Removes the blanks (spaces only) at both ends of a text. Tabs and line
// breaks are kept: the text routines have always trimmed blanks alone.
inline QString aparaBrancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] == u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}
