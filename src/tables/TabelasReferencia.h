#pragma once

#include "core/DescricaoTabela.h"

#include <QString>

// The reference tables, as their maintenance windows keep them.
namespace TabelasReferencia {

DescricaoTabela bancos();
DescricaoTabela familias();
DescricaoTabela situacoes();

// Postal codes, which suppliers name.
DescricaoTabela postais();
// The places of subsidised documents: islands, the municipalities of an
// island and the parishes of a municipality, each with a four-digit code
// numbered within its parent.
DescricaoTabela ilhas();
DescricaoTabela concelhos();
DescricaoTabela freguesias();

// A family code as its field shows it once left: digits become the whole
// number they make with at least three digits ("5" gives "005", "0" gives
// "000"); an empty text stays empty and any other text stays as typed.
QString preencheCodigoFamilia(const QString& codigo);

// Currencies (named by suppliers), document types (named by the movements;
// codes stored in capitals) and cost centres (named by budget rows, documents,
// suppliers, sheet lines and links, compared without trailing blanks; codes
// stored in capitals).
DescricaoTabela cambios();
DescricaoTabela tiposMov();
DescricaoTabela centrosCusto();

// The document types that the system writes itself: "OR" (salary postings)
// and "RE" (requisition commitments), in any letter case.
bool tipoMovReservado(const QString& codigo);

// A cost-centre code as its field shows it once left: in capitals, blanks
// kept; a blank text stays as it is.
QString maiusculasCentroCusto(const QString& codigo);

} // namespace TabelasReferencia
