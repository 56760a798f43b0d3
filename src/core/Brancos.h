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

// A blank as texts copied from elsewhere hold them: the space, a tab, a line
// break and the no-break spaces that documents and spreadsheets put around
// or between digits. Pasted codes, amounts and dates are read with this one
// notion: what holds nothing else was nothing pasted.
inline bool ehBrancoCopiado(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x00A0) || c == QChar(0x2007)
           || c == QChar(0x202F);
}

// A character that copied texts carry and no one sees, web pages and PDFs
// above all: the soft hyphen, the zero-width spaces and joiners, the
// direction marks and embeddings, the word joiner and invisible operators,
// the byte order mark. Kept in a pasted code or line they make a text that
// looks like another and is not it.
inline bool ehInvisivelCopiado(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00AD || u == 0x180E || (u >= 0x200B && u <= 0x200F) || (u >= 0x202A && u <= 0x202E)
           || (u >= 0x2060 && u <= 0x2064) || (u >= 0x2066 && u <= 0x206F) || u == 0xFEFF;
}

// A copied text without those invisible characters.
inline QString semInvisiveisCopiados(QString texto)
{
    texto.removeIf(ehInvisivelCopiado);
    return texto;
}

// A copied text without those blanks at either end (a view into it).
inline QStringView aparaBrancosCopiados(QStringView texto)
{
    while (!texto.isEmpty() && ehBrancoCopiado(texto.front()))
        texto = texto.sliced(1);
    while (!texto.isEmpty() && ehBrancoCopiado(texto.back()))
        texto.chop(1);
    return texto;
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
