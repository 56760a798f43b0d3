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
// above all: every code point Unicode lists as default-ignorable (the soft
// hyphen, the zero-width spaces and joiners, the direction marks, embeddings
// and isolates, the combining grapheme joiner, the variation selectors, the
// tags, the Hangul fillers, the byte order mark...), as the platform's
// Unicode library knows them. Kept in a pasted code or line they make a text
// that looks like another and is not it.
bool ehInvisivelCopiado(char32_t c);

// A copied text without those invisible characters, read by code point (one
// beyond the basic plane is a surrogate pair); a lone surrogate is left to
// the rule that binds texts.
QString semInvisiveisCopiados(const QString& texto);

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
