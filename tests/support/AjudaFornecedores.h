/*
 * Prepares a signed-on 2026 database for supplier tests and gives them ways to fill it and to
 * print from it. SetUp must have run before any helper that inserts rows, since they all write
 * through db. A printed document is read from the preview on screen, so it belongs to that preview
 * and must not be used once the previews are closed.
 */
#pragma once

#include "AjudaJanelas.h"
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/MainMod.h"
#include "core/Sql.h"
#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"
#include "printing/JanelaListagem.h"
#include "printing/WVSPrint.h"

#include <QApplication>
#include <QCoreApplication>

// A year database with its title, signed on, and the regional values of a
// new installation; helpers for supplier movements and the previews.
class FornecedoresTeste : public BaseTeste {
protected:
    static inline const QString Entidade = QStringLiteral("Junta de Freguesia de Vila Nova");

    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        AcertaDefinicoesRegionais();
        // Emptied first, so that the title below is in the table's one row.
        Sql::executa(*db, "DELETE FROM configura");
        Sql::executa(*db, "INSERT INTO configura (titulo) VALUES (?)", {Entidade});
    }
    void TearDown() override
    {
        fechaPrevisoes();
        // Destroys the widgets waiting on deleteLater, which no event loop would do between tests,
        // before the base takes its own part down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }

    static void fechaPrevisoes() { AjudaJanelas::fechaPrevisoes(); }
    static const DocumentoImpressao* previsao() { return AjudaJanelas::previsao(); }

    // The defaults make a complete row, so a test sets just the fields it is about.
    struct Mov {
        QString data = QStringLiteral("2026-03-10");
        QString fornecedor = QStringLiteral("00000001");
        QString tipo = QStringLiteral("FT");
        QString numero = {};
        QVariant valor = 100; // euros; Null for none
        QString afecta = QStringLiteral("+");
        QString situacao = QStringLiteral("A");
        QString centroCusto = QStringLiteral("CC1");
        QString rubrica = QStringLiteral("01.01.01.010101.A");
        QString natureza = QStringLiteral("F");
        QVariant observa1 = {};
        QVariant observa2 = {};
    };
    void movimento(const Mov& m)
    {
        // A Null amount stays Null in the table. Others are whole euros: toInt keeps no cents.
        const QVariant valor = m.valor.isNull() ? QVariant() : Montante::deUnidades(m.valor.toInt()).paraBD();
        // Values are bound by position: a new column needs its name, its mark and its value at the
        // same place in the three lists.
        Sql::executa(*db,
                     "INSERT INTO movfor (data, fornecedor, tipo, numero, valor, afecta, situacao, centrocusto, "
                     "rubrica, natureza, observa1, observa2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {m.data, m.fornecedor, m.tipo, m.numero, valor, m.afecta, m.situacao, m.centroCusto, m.rubrica,
                      m.natureza, m.observa1, m.observa2});
    }
    void fornecedor(const QString& codigo, const QString& nome)
    {
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES (?, ?)", {codigo, nome});
    }

    // Prints with the answers given; the document previewed, or null.
    const DocumentoImpressao* imprime(JanelaListagem& janela, RespostasDialogo& r,
                                      std::initializer_list<int> respostas = {1})
    {
        // Closed first, or a print that shows nothing would return the earlier document.
        fechaPrevisoes();
        // Queued before printing, because the questions come up inside imprime().
        for (int resposta : respostas)
            r.responde(resposta);
        return janela.imprime() ? previsao() : nullptr;
    }

    // Points to the database criaBaseAno returned; not owned here.
    QSqlDatabase* db = nullptr;
};
