#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

// Small shared routines for codes, fields, lists and names.

// Left-pads the trimmed text with the first character of `preenchimento` up
// to `largura`. An empty fill becomes "0" and a width below the text's length
// becomes that length, in the caller's variables.
QString PreencheEsquerda(const QString& texto, int16_t& largura, QString& preenchimento);
QString PreencheEsquerda(const QString& texto, int largura, const QString& preenchimento = QStringLiteral("0"));

// Fills NomesMeses (1 to 12, element 0 empty) with the month names.
void PreencheMeses();

// The first row whose entry in `coluna` equals the value (numbers by value,
// texts exactly; an empty entry equals only an empty text); -1 when none, so
// that a match in row 0 is told apart from no match.
int ProcuraNaMatriz(const QVariant& valor, const QList<QVariantList>& matriz, int coluna);

// Display modes are not changed by this program; the request is only logged.
void MudaResolucaoEcran(int32_t largura, int32_t altura);

// "h:m" with both parts padded to two digits and joined by SepHora; "" when
// the text has no ":".
QString FormataHora(const QString& hora);

// The nine characters a file name may not hold become blanks.
QString LimpaNomeFicheiro(const QString& nome);
// The same nine characters, and control characters, become "-": a name
// made of dates keeps its parts apart.
QString nomeFicheiroComTracos(const QString& nome);
