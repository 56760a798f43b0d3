/*
 * Prepares the ground for tests of the management accounts map. Each test gets a 2026 database
 * with a signed-on user and a small chart of accounts, adds sheet lines through plain SQL inserts,
 * and reaches the resulting print preview through the static helpers. Lines can be written only
 * after SetUp has set db, and previews are closed before the base class tears down.
 */
#pragma once

#include "AjudaJanelas.h"
#include "BaseTeste.h"

#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"
#include "printing/WVSPrint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QVariant>

// A signed-on year 2026 for the management accounts map: a chart of
// chapters 01 and 02, and a way to write supplier sheet lines.
class ContasGerenciaTeste : public BaseTeste {
protected:
    // Four movement accounts fall under chapter 01 and one under 02. Neither 01.02 nor 02 has a
    // heading row of its own, though accounts lie beneath them.
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        AcertaDefinicoesRegionais();
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES "
                          "('01', 'Capítulo Um', 'B'), ('01.01', 'Divisão Um', 'I'), "
                          "('01.01.01.010101.A', 'Pessoal', 'M'), ('01.01.01.020101.A', 'Material', 'M'), "
                          "('01.01.01.030101.A', 'Só ordenados', 'M'), ('01.02.01.010101.A', 'Rendas', 'M'), "
                          "('02.01.01.010101.A', 'Outro capítulo', 'M')");
    }
    // Previews close first and their deferred deletions are delivered by hand, so none outlives
    // the base tear-down.
    void TearDown() override
    {
        fechaPrevisoes();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }

    // One sheet line, its amounts in euros; a withholding only with a kind.
    struct Linha {
        QString conta;
        QString folha;
        int euros = 0;
        QString data = QStringLiteral("2026-03-10");
        QString afecta = QStringLiteral("+");
        QVariant tipo = {}; // descc
        // Written only when tipo is set: with a null tipo, a desconto of 10 still goes in as null.
        int desconto = 0;   // descv
        QString natureza = QStringLiteral("F");
    };
    // Supplier '00000001' and aberto 'N' are fixed for each line; the bound values must keep the
    // order of the column list.
    void linha(const Linha& l)
    {
        Sql::executa(*db,
                     "INSERT INTO movfolha (conta, numfolha, valor, datafolha, afecta, descc, descv, natureza, "
                     "fornecedor, aberto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '00000001', 'N')",
                     {l.conta, l.folha, Montante::deUnidades(l.euros).paraBD(), l.data, l.afecta, l.tipo,
                      l.tipo.isNull() ? QVariant() : Montante::deUnidades(l.desconto).paraBD(), l.natureza});
    }

    static void fechaPrevisoes() { AjudaJanelas::fechaPrevisoes(); }
    static const DocumentoImpressao* previsao() { return AjudaJanelas::previsao(); }

    // Null until SetUp; it points to the database criaBaseAno returns and is not deleted here.
    QSqlDatabase* db = nullptr;
};
