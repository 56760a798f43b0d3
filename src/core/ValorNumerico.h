#pragma once

#include <QVariant>

#include <optional>

// The one answer to "is this value a number", by the value's type alone. A
// text is never a number here, even one that reads as one; neither is a bool,
// a character or a date. Whether the value is Null is the caller's question.
enum class TipoNumero {
    Nenhum,
    Inteiro,  // any integer type, 8 to 64 bits, signed or not
    Real,     // float or double
    Montante, // the exact amount type
};

TipoNumero tipoNumero(const QVariant& v);

inline bool ehNumero(const QVariant& v) { return tipoNumero(v) != TipoNumero::Nenhum; }

// True for the integer types whose values may pass the signed 64-bit range.
bool ehInteiroSemSinalLargo(const QVariant& v);

// The value of an integer-typed value; none for any other type and for an
// unsigned value beyond the signed 64-bit range (never wrapped round).
std::optional<qlonglong> inteiroExacto(const QVariant& v);
