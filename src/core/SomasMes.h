#pragma once

#include "core/Montante.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <array>

// The text of the SQL aggregate somames() that every connection registers,
// read back: the twelve month sums, January first, as stored amounts. Throws
// ErroBD when the text is not twelve integers joined by ",".
std::array<Montante, 12> leSomasMes(const QVariant& texto);
// The same from the text's UTF-8 bytes as a read gives them (a null view is
// Null, which is no such text).
std::array<Montante, 12> leSomasMes(QByteArrayView texto);

// A blank an integer's text may have around it: a space, a tab, a line
// break (ASCII only).
template <class Caractere>
constexpr bool brancoDoNumero(Caractere c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The month of a date as the month sums read it: the integer that begins the
// text substr(date, 6, 2) gives (blanks, a sign, then digits), 0 when there
// is none. `t` holds those characters (bytes of UTF-8 or UTF-16 units: only
// ASCII ones count).
template <class Caractere>
qint64 mesDoTexto(const Caractere* t, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && brancoDoNumero(t[i]))
        ++i;
    bool negativo = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        negativo = t[i++] == '-';
    qint64 mes = 0;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i)
        mes = mes * 10 + (t[i] - '0');
    return negativo ? -mes : mes;
}

// Month sums from a statement grouped by month with the engine's own sum
// (one text for both engines; an aggregate of the program's own is a step a
// row on a server): group by mesSql(date), sum the amounts and add each
// group's row here.
namespace SomasMes {

// The month's text of a date, to group by: substr(date, 6, 2).
QString mesSql(const QString& data);

// Adds a group's sum (an amount, Null adding nothing) to the month its text
// (mesSql's column) names. A month not 1 to 12 adds nothing, its sum unread;
// a sum that is no amount throws ErroBD::ConversaoInvalida and one beyond 64
// bits ErroBD::Transbordo, as the aggregate does.
void soma(std::array<Montante, 12>& meses, const QVariant& mes, const QVariant& valor);

} // namespace SomasMes
