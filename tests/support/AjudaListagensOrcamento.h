/*
 * Adds to the supplier fixture what plan listings need: rows for headings, cost centres and budget
 * movements, a window kept for the length of the test, and a shared check of the criteria a
 * listing demands. Tests insert rows, show a window through mostra, print it with the inherited
 * helpers and compare the texts of the pages.
 */
#pragma once

#include "AjudaFornecedores.h"
#include "Formulario.h"

#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "core/Montante.h"
#include "printing/CriterioListagem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

// The chart and budget movements for the plan listings: a heading, a cost
// centre, a movplano row; a Null where a QVariant is left empty.
class ListagensOrcamentoTeste : public FornecedoresTeste {
protected:
    void TearDown() override
    {
        // The window goes before the base's TearDown, so it is destroyed while the database is
        // still set up.
        mostrada_.reset();
        FornecedoresTeste::TearDown();
    }
    // A window its factory made, shown and active, kept until the test ends.
    template <class Janela>
    Janela* mostra(Janela* janela)
    {
        // Takes ownership and destroys the window shown before, so pointers to that one end here.
        // A null is accepted and handed back for the test to check.
        mostrada_.reset(janela);
        if (janela) {
            janela->show();
            QApplication::setActiveWindow(janela);
        }
        return janela;
    }
    std::vector<Formulario::Texto> textos(const DocumentoImpressao& doc, int pagina) const
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // Appends b to a, so the texts of several pages can be searched as one list.
    static void junta(std::vector<Formulario::Texto>& a, const std::vector<Formulario::Texto>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
    }

    void rubrica(const QString& codigo, const QString& titulo, const QString& tipo)
    {
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, ?)", {codigo, titulo, tipo});
    }
    void centro(const QString& codigo, const QString& descricao)
    {
        Sql::executa(*db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES (?, ?)", {codigo, descricao});
    }
    // conta and centro are QVariants so that a test can store Null in them.
    struct MovPlano {
        QVariant conta = QStringLiteral("01.01.01.010101.A");
        QVariant centro = QStringLiteral("CC1");
        QString data = QStringLiteral("2026-02-01");
        QString tipo = QStringLiteral("I");
        QVariant valor = 100; // euros; Null for none
        QVariant reposicao = 0;
        QVariant observacoes = {};
    };
    // Hides the inherited movimento for supplier rows: a test of this class that needs that one
    // must name FornecedoresTeste. The amount is converted from euros, but reposicao is stored as
    // given.
    void movimento(const MovPlano& m)
    {
        const QVariant valor = m.valor.isNull() ? QVariant() : Montante::deUnidades(m.valor.toInt()).paraBD();
        Sql::executa(*db,
                     "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao, observacoes) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {m.conta, m.centro, m.data, m.tipo, valor, m.reposicao, m.observacoes});
    }
    // Expected amounts are formatted by FDNum from whole euros, so tests need not spell out
    // separators.
    static QString euros(int n) { return Diversos.FDNum(Montante::deUnidades(n)); }

    // The checks before the prompt of a listing of a range of headings, a
    // cost centre and a period, in order, each with its message and its
    // field's focus, nothing printed; the criteria left whole after.
    void verificaCriteriosEmFalta(JanelaListagem& janela, CriterioListagem* inicial, CriterioListagem* final,
                                  CriterioListagem* centro)
    {
        struct Caso {
            std::function<void()> muda;
            QString mensagem;
            QWidget* foco;
        };
        // The order matters: each case mends the field the one before it spoiled, then spoils the
        // next. The second puts "01" back in the initial heading before clearing the final one, so
        // one message is due each time.
        const Caso casos[] = {
            {[&] { inicial->Codigo->setText("  "); }, "Rúbrica Inicial não definida...! ", inicial->Codigo},
            {[&] {
                 inicial->Codigo->setText("01");
                 final->Codigo->clear();
             },
             "Rúbrica Final não definida...! ", final->Codigo},
            {[&] {
                 final->Codigo->setText("01");
                 centro->chkTodos->setChecked(false);
             },
             "Centro de custo não definido...!", centro->Codigo},
            {[&] {
                 centro->chkTodos->setChecked(true);
                 janela.txtDataInicial->setConteudo("");
             },
             "Data Inicial Não definida...!", janela.txtDataInicial->txtData},
            {[&] {
                 janela.txtDataInicial->setConteudoAMD("2026-01-01");
                 janela.txtDataFinal->setConteudo("");
             },
             "Data Final Não definida...!", janela.txtDataFinal->txtData},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem.toStdString());
            c.muda();
            // Focus starts on the button, so finding it in the field afterwards proves that the
            // check moved it.
            janela.cmdImprimir->setFocus();
            // New for each case, so its texts hold this click's messages alone; a print prompt
            // coming up as well would make the list differ.
            RespostasDialogo r;
            janela.cmdImprimir->click();
            EXPECT_EQ(r.textos(), QStringList{c.mensagem});
            EXPECT_TRUE(c.foco->hasFocus());
            // Needs no preview on screen when the method is called, as an earlier one would be
            // found here.
            EXPECT_EQ(previsao(), nullptr);
        }
        // Mends the last case's empty date, leaving headings "01" to "01", all cost centres and
        // the whole of 2026.
        janela.txtDataFinal->setConteudoAMD("2026-12-31");
    }

private:
    std::unique_ptr<QWidget> mostrada_;
};
