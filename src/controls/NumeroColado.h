#pragma once

#include "controls/Colagem.h"
#include "core/NumeroDecimal.h"

#include <QString>

#include <optional>

// A number pasted into a field that is edited with the number written the
// simple way ("-1234.5", as typing writes it), its decimal sign the field's
// own: the amount and whole-number fields ("."), a rate's cell (the regional
// sign). The pasted text is read the regional way or the simple one
// (NumeroDecimal::leituraEscrita), goes in where it was pasted as its simple
// text (as it came when it holds no number alone, a "-" or a "."), and the
// field's whole text is read again the simple way, with the field's sign or
// ".".
struct NumeroColado {
    NumeroDecimal numero; // what the field then holds
    QString texto;        // its simple text, what the field shows
    qsizetype cursor = 0; // after the pasted part; at the end when the text was rewritten

    // None when the pasted text, or the field with it, holds no number.
    // `ocupaTudo`: the number takes the field's whole place (the field shows
    // another text than the one it is edited with). `decimal`: the field's
    // decimal sign, the one its texts are written with.
    static std::optional<NumeroColado> le(const Colagem::Texto& t, bool ocupaTudo,
                                          const QString& decimal = QStringLiteral("."));
};
