#pragma once

#include <QByteArrayView>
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

// The same for a text's UTF-8 bytes (a column as the engine hands it): the
// bytes without the blanks at either end, nothing copied.
inline QByteArrayView aparaBrancos(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}
