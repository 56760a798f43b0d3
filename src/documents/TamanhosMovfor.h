#pragma once

#include <QVariantMap>

// The sizes of movfor's text fields, which the year file does not hold. A
// rule that writes typed texts into movfor checks them here first: a text
// longer than its field is refused as the reference tables refuse one
// (TamanhoCampo::ErroCampoPequeno), before anything is written.
namespace TamanhosMovfor {

// The size of a field (case-insensitive name); 0 for one without a size.
int tamanho(const QString& campo);

// Throws ErroBD(TamanhoCampo::ErroCampoPequeno) for the first value (field
// name -> value) longer than its field.
void verifica(const QVariantMap& campos);

} // namespace TamanhosMovfor
