#pragma once

#include "core/Montante.h"

#include <QVariant>

#include <array>

// The text of the SQL aggregate somames() that every connection registers,
// read back: the twelve month sums, January first, as stored amounts. Throws
// ErroBD when the text is not twelve integers joined by ",".
std::array<Montante, 12> leSomasMes(const QVariant& texto);
