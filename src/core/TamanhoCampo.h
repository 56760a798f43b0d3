#pragma once

#include <QString>
#include <QVariant>

// The refusal of a text longer than the field that stores it. The year file
// does not hold field sizes, so the rules that write a sized field check it
// here before writing.
namespace TamanhoCampo {

// Error number of a text too long for its field.
constexpr int ErroCampoPequeno = 3163;

// Whether the value fits: anything but text fits; a text fits with at most
// maximo characters. A maximo of 0 or less sets no limit.
bool cabe(const QVariant& valor, int maximo);

// Throws ErroBD(ErroCampoPequeno) when the value does not fit.
void verifica(const QVariant& valor, int maximo);

} // namespace TamanhoCampo
