#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// How the item lines and totals of a requisition are rounded, from the
// configura record. A setting that holds no value (or no record at all)
// reads as 2 decimals, an empty mode as "0"; decimals are kept within 0 to 4.
struct ArredondamentosRequisicao {
    int casasTotalLinha = 2; // arrtlin: a line's net total
    int casasIva = 2;        // arrviva: VAT
    int casasTotal = 2;      // arrtotal: the requisition total
    int casasQuantidade = 2; // NumCasasQty
    int casasPreco = 2;      // NumCasasPUnit
    // TipoArreIvaReq as text: "0" VAT rounded by line, "1" on the total,
    // "2" mixed. Any other text is kept and rounds nothing.
    QString modo = QStringLiteral("0");

    static ArredondamentosRequisicao de(const std::optional<QSqlRecord>& configura);
    // Throws ErroBD when configura cannot be read.
    static ArredondamentosRequisicao le(QSqlDatabase& db);
};
