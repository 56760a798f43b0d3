#pragma once

#include "core/Montante.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Texts of the printed documents: amounts in words and long texts laid out in
// fixed boxes.

// The amount in Portuguese words, in euros and cents, rounded to the cent
// with halves away from zero: 1.01 gives "Um Euro e Um Centimo". The wording
// is the one printed on payment orders and receipts, blanks included (1000
// gives "Mil  Euros"). Throws std::invalid_argument for 1,000,000,000.00 or
// more after rounding, in either sign.
QString ValorPorExtenso(Montante valor);

// Breaks the text into at most six lines, the first `largura1` characters
// wide and the others `largura2`, and widens the blanks of each line to its
// width (the last line only when `justificaUltima`). The lines go to
// LinhasJustificadas, 1-based. A word longer than either width returns false
// (the caller tells the user MensagemPalavraMaior); a text needing a seventh line throws
// std::out_of_range. Either way LinhasJustificadas keeps what it held.
inline const QString MensagemPalavraMaior = QStringLiteral("A palavra maior é maior do que o intervalo ! ");
bool JustificaTexto(int16_t largura1, int16_t largura2, const QString& texto, bool justificaUltima);

// The amount in words, followed by `fim` (a closing "." say), broken by
// JustificaTexto into lines of `largura`, the last one not widened.
// LinhasJustificadas is emptied first, so no line of an earlier text can come
// back: an amount that cannot be spelled, a word wider than the line or words
// beyond six lines give no lines.
QStringList LinhasPorExtenso(Montante valor, int16_t largura, const QString& fim = {});

// Takes the next printed line of a text that may hold line breaks: the text up
// to the first line break within `largura` characters, else the first
// `largura` characters, with leading blanks removed, into `linha`. Returns
// what remains after it ("" when nothing does). A width below 1 throws
// std::invalid_argument.
QString ProximaLinhaTexto(const QString& texto, int16_t largura, QString& linha);
