/*
 * Gives payment-sheet tests one way to put rows into movfolha: a test names only the columns it
 * cares about in a LinhaFolha, and linhaFolha inserts the row with defaults for the others.
 */
#pragma once

#include "AjudaFornecedores.h"

#include "core/Montante.h"

// Payment-sheet lines for the journal and the sheet-summary window: a
// supplier-sheet line unless natureza says otherwise; a Null where a
// QVariant is left empty.
class FolhasTeste : public FornecedoresTeste {
protected:
    // Designated initializers must follow the order of these fields, so moving one breaks the
    // callers that name it. Amounts are in cents: the default valor of 100 is one unit.
    struct LinhaFolha {
        QVariant numfolha = QStringLiteral("0000000001");
        QVariant numord = {};
        QVariant natureza = QStringLiteral("F");
        QString datafolha = QStringLiteral("2026-03-10");
        QVariant afecta = QStringLiteral("+");
        int valor = 100; // cents
        QVariant descv = {}; // cents
        QVariant conta = QStringLiteral("01.01.01.010101.A");
        QVariant centrocusto = QStringLiteral("CC1");
        QVariant fornecedor = QStringLiteral("00000001");
        QVariant tipfact = QStringLiteral("FT");
        QVariant numfact = QStringLiteral("1");
        QString datafact = QStringLiteral("2026-03-01");
        QString aberto = QStringLiteral("N");
        QVariant intervcom = {};
        QVariant codprogoper = {};
    };
    void linhaFolha(const LinhaFolha& l)
    {
        // A null descv stays Null in the column; a number, zero included, is converted from cents
        // to the stored scale.
        const QVariant descv = l.descv.isNull() ? QVariant() : Montante::deCentimos(l.descv.toInt()).paraBD();
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, numord, natureza, datafolha, afecta, valor, descv, conta, "
                     "centrocusto, fornecedor, tipfact, numfact, datafact, aberto, IntervCom, CodProgOper) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {l.numfolha, l.numord, l.natureza, l.datafolha, l.afecta,
                      Montante::deCentimos(l.valor).paraBD(), descv, l.conta, l.centrocusto, l.fornecedor,
                      l.tipfact, l.numfact, l.datafact, l.aberto, l.intervcom, l.codprogoper});
    }
};
