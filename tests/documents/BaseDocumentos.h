#pragma once

#include "BaseTeste.h"

#include "core/Sql.h"
#include "documents/DocumentoFornecedor.h"

// A year database of 2026 with the reference rows that supplier documents
// are checked against, and a user signed on.
//
// Movement types FT (+) and NC (-); cost centres CC1 and CC2; currencies EUR
// (rate 1) and USD (200.482); headings 01.01.01.010101.A (M), 01.01.01 (I),
// 01.01 (B), 02.02.02.020202.a (lower-case kind "m"); situations A (free), B
// (blocked, "Dívidas ao Estado") and C (blocked, no message); suppliers:
//   00000123  free, with withholdings, USD, CC2
//   0000AB12  free, no withholdings, EUR, CC1
//   00000200  blocked (B);  00000300 blocked (C)
//   00000400  free, its cost centre CCX is gone
//   00000500  free, with requisition commitments (RE rows), EUR, CC1
class BaseDocumentos : public BaseTeste {
protected:
    void SetUp() override;

    QSqlDatabase& db() { return *db_; }
    // One requisition commitment of supplier 00000500.
    void cativo(const QString& numero, const QString& data);

    // A movfor row as the list shows it; returns its record.
    struct Linha {
        const char* tipo;
        const char* numero;
        const char* fornecedor;
        const char* data;
        const char* situacao;
        const char* centroCusto = "CC1";
        const char* rubrica = "01.01.01.010101.A";
        qint64 valor = 10000; // ten-thousandths
    };
    qint64 documento(const Linha& l);

    // A document of 0000AB12 that posts: the codes as a user types them.
    static DocumentoFornecedor valido();

private:
    QSqlDatabase* db_ = nullptr;
};
