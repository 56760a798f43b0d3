/*
 * Prepares a 2026 database with a chart of headings for each test, then lets the test add budget
 * movements to movplano and documents to movfor. Both helpers take whole euros, convert them
 * through Montante and use the connection stored during setup, so they must run after it. Teardown
 * closes previews before the base class finishes.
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

// A signed-on year 2026 for the Court of Accounts map: a chart with movement
// headings in two divisions of programme 01 and one of programme 02, base
// and intermediate headings above them, and helpers for budget movements and
// paid documents.
class MapaTribunalTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        AcertaDefinicoesRegionais();
        // Only 01.01 has an intermediate row; 01.02 and 01.05 have movement headings without one.
        // One heading is in lower case in both its code and its type, which brings letter case
        // into play.
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES "
                          "('01', 'Capítulo Um', 'B'), ('01.01', 'Programa Um', 'I'), "
                          "('01.01.01.010101.A', 'Pessoal', 'M'), ('01.01.02.020101.A', 'Material', 'M'), "
                          "('01.01.02.020102.B', 'Serviços', 'M'), ('01.02.01.010101.A', 'Rendas', 'M'), "
                          "('01.05.01.010101.A', 'Obras', 'M'), ('01.05.01.010102.a', 'Minúscula', 'm'), "
                          "('02.01.01.010101.A', 'Outro capítulo', 'M')");
    }
    void TearDown() override
    {
        fechaPrevisoes();
        // Delivers pending deleteLater requests now, while the base fixture is still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }

    // A budget movement of the heading, in euros.
    void orcamento(const QString& conta, const QString& tipo, int euros, const QString& data = "2026-01-02",
                   const QString& centro = {})
    {
        // The binding order follows the columns, not the parameters. To give a cost centre, a
        // caller must also pass the date.
        Sql::executa(*db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) VALUES (?, ?, ?, ?, ?)",
                     {conta, centro, data, tipo, Montante::deUnidades(euros).paraBD()});
    }
    // Heading and amount come first because they have no useful default: {"01.01.01.010101.A", 50}
    // is enough for a 50 euro FT document dated 2026-03-10 with situation P.
    struct Documento {
        QString rubrica;
        int euros = 0;
        QString data = QStringLiteral("2026-03-10");
        QString situacao = QStringLiteral("P");
        QString afecta = QStringLiteral("+");
        QVariant avnum = QStringLiteral("00001");
        QString tipo = QStringLiteral("FT");
        QString centro = QStringLiteral("CC1");
    };
    void documento(const Documento& d)
    {
        // Nature and supplier are fixed, so documents differ only in the fields of the struct.
        Sql::executa(*db,
                     "INSERT INTO movfor (rubrica, valor, data, situacao, afecta, AvNum, tipo, centrocusto, "
                     "natureza, fornecedor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'F', '00000001')",
                     {d.rubrica, Montante::deUnidades(d.euros).paraBD(), d.data, d.situacao, d.afecta, d.avnum,
                      d.tipo, d.centro});
    }

    static void fechaPrevisoes() { AjudaJanelas::fechaPrevisoes(); }
    static const DocumentoImpressao* previsao() { return AjudaJanelas::previsao(); }

    QSqlDatabase* db = nullptr;
};
