/*
 * Test fixture that gives each test a fresh 2026 database and short helpers that insert rows
 * straight into its tables with SQL. SetUp must run first, since it sets the connection the
 * helpers use; a derived fixture that overrides it calls this one before adding rows. Tests then
 * seed lines, suppliers and receipts, and run the receipt code over them.
 */
#pragma once

#include "BaseTeste.h"

#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"

#include <QString>

#include <optional>

// A year database with payment-sheet lines, the suppliers they pay and the
// receipts recorded for them.
class RecibosTeste : public BaseTeste {
protected:
    // Tests fill this by position, so the field order matters. Amounts are in cents: 100000 with a
    // discount of 10000 lists as 900,00 for the supplier and 100,00 for the Treasury.
    struct Linha {
        QString numfolha;
        QString fornecedor;
        QString conta;
        QString afecta;
        int64_t valorCentimos = 0;
        std::optional<int64_t> descvCentimos; // none: Null
        QString numfact = QStringLiteral("F1");
        QString datafact = QStringLiteral("2026-03-01");
        QString datafolha = QStringLiteral("2026-03-10");
        QString natureza = QStringLiteral("F");
    };

    // The year signed on, with the regional values and the heading-level
    // labels the receipts show.
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "SUPERVISOR");
        // Fixed here so that expected texts such as "1.234.567,89" and "10-03-2026" match.
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        ConfDescCap = "Cap";
        ConfDescDiv = "Div";
        ConfDescSubdiv = "Subdiv";
        ConfDescCodigo = "Código";
        ConfDescAlinea = "Ali";
    }

    // A missing discount is bound as NULL, which stays distinct from a discount of 0.
    void linha(const Linha& l)
    {
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, fornecedor, conta, afecta, valor, descv, numfact, datafact, "
                     "datafolha, natureza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {l.numfolha, l.fornecedor, l.conta, l.afecta, Montante::deCentimos(l.valorCentimos).paraBD(),
                      l.descvCentimos ? Montante::deCentimos(*l.descvCentimos).paraBD() : QVariant(),
                      l.numfact, l.datafact, l.datafolha, l.natureza});
    }

    // The other columns derive from the arguments: "00000001" gets taxpayer number "500000001".
    // The locality is stored with a space at each end.
    void fornecedor(const QString& codigo, const QString& nome, const QString& codpost = {})
    {
        Sql::executa(*db,
                     "INSERT INTO fornecedor (codigo, nome, morada, local, codpost, contribuinte) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {codigo, nome, "Rua de " + nome, " Terra de " + nome + " ", codpost, "5" + codigo});
    }

    // Sets neither the amount nor the supplier's name.
    void recibo(const QString& numrecibo, const QString& fornecedor, const QString& numfolha, const QString& rubrica)
    {
        Sql::executa(*db, "INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica) VALUES (?, ?, ?, ?)",
                     {numrecibo, fornecedor, numfolha, rubrica});
    }

    // The configuration the receipts print, a postal code and the supplier
    // "Alfa" living under it.
    void configuraRecibos()
    {
        Sql::executa(*db,
                     "INSERT INTO configura (CAB1, CAB2, CAB3, CAB4, CAB5, local, DescRecRosto, DescRecTesouRosto, "
                     "DescRodapeRosto) VALUES ('Cabeçalho 1', 'Cabeçalho 2', 'Cabeçalho 3', 'Cabeçalho 4', "
                     "'Cabeçalho 5', ' Horta ', 'Recebi a quantia de', 'Recebi dos fornecedores', 'Rodapé do recibo')");
        Sql::executa(*db, "INSERT INTO tabpostal (Codigo, Descricao) VALUES ('9900-001', 'HORTA')");
        // The postal code must match the tabpostal row above.
        fornecedor("00000001", "Alfa", "9900-001");
    }

    // Null until SetUp; the helpers dereference it unchecked.
    QSqlDatabase* db = nullptr;
};
