/*
 * Lays down the rows that receipt tests start from, written straight to the tables with SQL. SetUp
 * has to run first: db is null until it has made the 2026 database, and the row helpers write
 * through db. Sheet lines, suppliers and receipts are tied only by the codes a test passes, as no
 * helper checks that one matches another.
 */
#pragma once

#include "BaseTeste.h"

#include "core/Montante.h"
#include "core/Sql.h"

#include <QString>

#include <optional>

// A year database with payment-sheet lines, the suppliers they pay and the
// receipts recorded for them.
class RecibosTeste : public BaseTeste {
protected:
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

    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }

    void linha(const Linha& l)
    {
        // Amounts come in as whole cents and Montante turns them into the database's form; an
        // empty descvCentimos is written as Null, which keeps it apart from 0.
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, fornecedor, conta, afecta, valor, descv, numfact, datafact, "
                     "datafolha, natureza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {l.numfolha, l.fornecedor, l.conta, l.afecta, Montante::deCentimos(l.valorCentimos).paraBD(),
                      l.descvCentimos ? Montante::deCentimos(*l.descvCentimos).paraBD() : QVariant(),
                      l.numfact, l.datafact, l.datafolha, l.natureza});
    }

    // Code 001 and name Ana give the street "Rua de Ana", the number "5001" and the locality "
    // Terra de Ana ", with a blank at each end.
    void fornecedor(const QString& codigo, const QString& nome, const QString& codpost = {})
    {
        Sql::executa(*db,
                     "INSERT INTO fornecedor (codigo, nome, morada, local, codpost, contribuinte) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {codigo, nome, "Rua de " + nome, " Terra de " + nome + " ", codpost, "5" + codigo});
    }

    void recibo(const QString& numrecibo, const QString& fornecedor, const QString& numfolha, const QString& rubrica)
    {
        Sql::executa(*db, "INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica) VALUES (?, ?, ?, ?)",
                     {numrecibo, fornecedor, numfolha, rubrica});
    }

    QSqlDatabase* db = nullptr;
};
