/*
 * Gives each test a new database for 2026 and helpers that insert sheet lines, chart headings and
 * suppliers into it. SetUp must run before a helper is called, since they write through the
 * pointer it sets. Fixtures that derive from this one call it first and then add their own rows.
 * Amounts are passed in cents and converted for the database on insertion.
 */
#pragma once

#include "BaseTeste.h"

#include "core/Montante.h"
#include "core/Sql.h"

#include <QString>

// A year database with payment-sheet lines and the chart, suppliers and
// postal codes they refer to.
class FolhasTeste : public BaseTeste {
protected:
    // Tests also fill this by position, so a new field belongs at the end, with a default.
    struct Linha {
        QString numfolha;
        QString conta;
        QString fornecedor;
        QString datafact;
        QString numfact;
        int64_t valorCentimos = 0;
        QString afecta = QStringLiteral("+");
        int64_t descvCentimos = 0;
        int portaria = 0;
        QString natureza = QStringLiteral("F");
        QString datafolha = QStringLiteral("2026-03-31");
        QString aberto = QStringLiteral("N");
        QString numord = {};
    };

    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }

    void linha(const Linha& l)
    {
        // The sheet number numord is bound second, though it is the last field of the struct.
        Sql::executa(*db,
                     "INSERT INTO movfolha (numfolha, numord, conta, fornecedor, datafact, numfact, valor, afecta, "
                     "descv, Portaria, natureza, datafolha, aberto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {l.numfolha, l.numord, l.conta, l.fornecedor, l.datafact, l.numfact,
                      Montante::deCentimos(l.valorCentimos).paraBD(), l.afecta,
                      Montante::deCentimos(l.descvCentimos).paraBD(), l.portaria, l.natureza, l.datafolha, l.aberto});
    }

    void rubrica(const QString& codigo, const QString& titulo)
    {
        Sql::executa(*db, "INSERT INTO plano (codigo, titulo, tipoconta) VALUES (?, ?, 'M')", {codigo, titulo});
    }

    void fornecedor(const QString& codigo, const QString& nome, const QString& codpost = {}, const QString& nib = {},
                    const QString& banco = {}, bool interno = false)
    {
        // Address, place and tax number are made from the name and code: code I1 gets 5I1.
        Sql::executa(*db,
                     "INSERT INTO fornecedor (codigo, nome, morada, local, codpost, NIB, banco, contribuinte, interno) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {codigo, nome, "Rua de " + nome, "Terra de " + nome, codpost, nib, banco, "5" + codigo,
                      interno ? 1 : 0});
    }

    // Null until SetUp; the database is not owned here.
    QSqlDatabase* db = nullptr;
};
