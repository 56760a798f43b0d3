#include "AjudaListagensOrcamento.h"
#include "DiaCorrente.h"
#include "Formulario.h"

#include "controls/EDivTeclado.h"
#include "controls/Edatas.h"
#include "balances/ui/WBalOrcAli.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Tnr9{QStringLiteral("Times New Roman"), 9};
const FonteTexto Tnr9N{QStringLiteral("Times New Roman"), 9, true};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
const FonteTexto Tnr12N{QStringLiteral("Times New Roman"), 12, true};
constexpr double MX = 284; // landscape A4 less the margins

class ImpressaoBalanceteAlineas : public ListagensOrcamentoTeste {
protected:
    void abre()
    {
        w.reset(WBalOrcAli::abre());
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->DataFim->setConteudoAMD("2026-12-31");
    }
    void TearDown() override
    {
        w.reset();
        ListagensOrcamentoTeste::TearDown();
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // A line: its code, its title where it has one, and the six amounts
    // (euros), Dot.Inicial to Saldo Acum.
    static std::vector<Texto> linha(const QString& codigo, const QString& titulo, std::array<int, 6> valores, double y,
                                    const FonteTexto& f = Tnr9)
    {
        // The carried and totals labels stand where the titles do.
        const bool rotulo = codigo.startsWith("Transporte") || codigo.startsWith("Totais");
        std::vector<Texto> r{{codigo, f, rotulo ? 39.0 : 0.0, y}};
        if (!titulo.isEmpty())
            r.push_back({titulo, f, 39, y});
        for (std::size_t i = 0; i < 6; ++i)
            r.push_back({euros(valores[i]), f, MX - 125 + 25 * double(i), y, Alinha::Direita});
        return r;
    }
    static std::vector<Texto> junta(std::initializer_list<std::vector<Texto>> partes)
    {
        std::vector<Texto> r;
        for (const auto& p : partes)
            r.insert(r.end(), p.begin(), p.end());
        return r;
    }

    std::unique_ptr<WBalOrcAli> w;
};

} // namespace

// By alínea, every alínea: the header of the landscape page, each alínea's
// line in bold 6 mm above its headings, a heading every 4 mm; the heading
// that reaches MY - 20 goes to the next page, the carried line standing in
// its place with the totals of the alínea lines printed so far; the block
// goes on under the next header without its alínea line; 2 mm after each
// block and 2 more to the totals line.
TEST_F(ImpressaoBalanceteAlineas, PorAlineasComTransporteETotais)
{
    for (int i = 0; i < 33; ++i) {
        const QString c = QStringLiteral("01.01.01.0101%1.A").arg(i, 2, 10, QChar(u'0'));
        rubrica(c, QStringLiteral("Rúbrica %1").arg(i), "M");
        movimento({.conta = c, .valor = 1});
    }
    rubrica("01.01.01.010199.B", "Outra", "M");
    movimento({.conta = "01.01.01.010199.B", .tipo = "R", .valor = 5});
    abre();
    w->chkTodos->setChecked(true);
    RespostasDialogo r;
    QStringList opcoes;
    r.responde([&opcoes](QDialog& d) {
        for (const char* nome : {"Command1", "Command2"})
            opcoes << d.findChild<QPushButton*>(QString::fromLatin1(nome))->text();
        return 1;
    });
    const DocumentoImpressao* doc = imprime(*w, r, {});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Diário de Movimentos de Ordenados"});
    EXPECT_EQ(opcoes, QStringList({"Ecran", "Impressora"}));
    EXPECT_EQ(doc->nome, "Balancete do Plano por Alíneas");
    ASSERT_EQ(doc->numeroPaginas(), 2);
    EXPECT_EQ(doc->pagina(1).papel, QSizeF(297, 210));

    const double meio = MX / 2;
    std::vector<Texto> cabecalho = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Balancete do Plano (Orçamento/Execução) por alíneas", Arial14, meio, 25, Alinha::Centro},
        {"Rúbrica", Tnr10N, 0, 49},
        {"Título", Tnr10N, 39, 49},
    };
    const char* titulos[] = {"Dot.Inicial", "Dot.Revista", "Cativos", "Executado", "Pago", "Saldo Acum."};
    for (int i = 0; i < 6; ++i)
        cabecalho.push_back({titulos[i], Tnr10N, MX - 125 + 25 * i, 49, Alinha::Direita});
    cabecalho.insert(cabecalho.end(), {{"De..............: 01-01-2026 a 31-12-2026", Tnr12N, meio, 35, Alinha::Centro},
                                       {"Acumulados", Tnr10N, 155.5, 45, Alinha::Centro},
                                       {"Movim.Periodo", Tnr10N, 208.5, 45, Alinha::Centro}});
    EXPECT_TRUE(Formulario::iguais(
        Formulario::entre(textos(*doc, 1), 0, 62.5),
        junta({cabecalho, linha("Alínea A", {}, {33, 33, 0, 0, 0, 33}, 56, Tnr9N),
               linha("01.01.01.010100.A", "Rúbrica 0", {1, 1, 0, 0, 0, 1}, 62)})));
    EXPECT_TRUE(Formulario::iguais(
        Formulario::entre(textos(*doc, 1), 183, 200),
        junta({linha("01.01.01.010131.A", "Rúbrica 31", {1, 1, 0, 0, 0, 1}, 186),
               linha("Transporte..................: ", {}, {33, 33, 0, 0, 0, 33}, 190, Tnr9N)})));
    EXPECT_TRUE(Formulario::iguais(
        Formulario::entre(textos(*doc, 2), 0, 200),
        junta({cabecalho, linha("01.01.01.010132.A", "Rúbrica 32", {1, 1, 0, 0, 0, 1}, 56),
               linha("Alínea B", {}, {0, 5, 0, 0, 0, 5}, 62, Tnr9N),
               linha("01.01.01.010199.B", "Outra", {0, 5, 0, 0, 0, 5}, 68),
               linha("Totais..................: ", {}, {33, 38, 0, 0, 0, 38}, 76, Tnr9N)})));
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(doc->textos(p).filter("Processado por Computador").size(), 1);
}

// By group: the group's code and chart title in bold, its figures those of
// every code of the group; its headings by code alone; the totals add the
// heading lines. A typed alínea narrows both.
TEST_F(ImpressaoBalanceteAlineas, PorPlanoTotaisDasRubricas)
{
    rubrica("01.01.01", "Grupo um", "I");
    rubrica("01.01.01.010101.A", "Primeira", "M");
    rubrica("01.01.01.010102.A", "Segunda", "M");
    rubrica("01.01.01.010103.B", "Terceira", "M");
    movimento({.conta = "01.01.01.010101.A", .valor = 2});
    movimento({.conta = "01.01.01.010102.A", .valor = 3});
    movimento({.conta = "01.01.01.010109.A", .valor = 10}); // not in the chart
    abre();
    w->optPlan->setChecked(true);
    w->txtAli->setText("A");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*w, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::iguais(
        Formulario::entre(textos(*doc, 1), 55, 80),
        junta({linha("01.01.01", "Grupo um", {15, 15, 0, 0, 0, 15}, 56, Tnr9N),
               linha("01.01.01.010101.A", {}, {2, 2, 0, 0, 0, 2}, 62),
               linha("01.01.01.010102.A", {}, {3, 3, 0, 0, 0, 3}, 66),
               linha("Totais..................: ", {}, {5, 5, 0, 0, 0, 5}, 74, Tnr9N)})));
}

// Nothing to list: one page with the header, the totals line at 58 with six
// zeros, and the footer. Without an alínea and every alínea unticked, the
// destination is asked first, then "Tem que preencher a alínea !" with the
// focus on the alínea and nothing printed; a cancelled prompt prints
// nothing and says nothing.
TEST_F(ImpressaoBalanceteAlineas, NadaParaListarEAlineaEmFalta)
{
    abre();
    w->optPlan->setChecked(true);
    w->chkTodos->setChecked(true);
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*w, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 51, 190),
                                   linha("Totais..................: ", {}, {0, 0, 0, 0, 0, 0}, 58, Tnr9N)));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);

    for (QRadioButton* grupo : {w->optAli, w->optPlan}) {
        SCOPED_TRACE(grupo->objectName().toStdString());
        grupo->setChecked(true);
        w->chkTodos->setChecked(false);
        RespostasDialogo falta;
        EXPECT_EQ(imprime(*w, falta), nullptr);
        EXPECT_EQ(falta.textos(), QStringList({"Diário de Movimentos de Ordenados", "Tem que preencher a alínea !"}));
        EXPECT_TRUE(w->txtAli->hasFocus());
        RespostasDialogo cancelada;
        EXPECT_EQ(imprime(*w, cancelada, {0}), nullptr);
        EXPECT_EQ(cancelada.vistos(), 1);
    }
}

// The window: its caption, a close box, the defaults, tag "1" on every
// control in its order; Enter walks them and Esc on the alínea does
// nothing; every alínea empties the one typed, leaving a typed one unticks
// every alínea, and the print with every alínea ticked empties it.
TEST_F(ImpressaoBalanceteAlineas, Janela)
{
    abre();
    EXPECT_EQ(w->windowTitle(), "Balancete do Plano por Alíneas");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->txtAli->text(), "");
    EXPECT_EQ(w->txtAli->maxLength(), 2);
    EXPECT_FALSE(w->chkTodos->isChecked());
    EXPECT_TRUE(w->optAli->isChecked() && !w->optPlan->isChecked());
    const QDate antes = QDate::currentDate();
    w.reset(WBalOrcAli::abre());
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    EXPECT_EQ(w->DataIni->Conteudo(), "01-01-2026");
    EXPECT_THAT(w->DataFim->Conteudo(), diaDesde(antes, "dd-MM-yyyy"));
    EXPECT_TRUE(w->txtAli->hasFocus());

    QTest::keyClick(w->txtAli, Qt::Key_Escape);
    EXPECT_TRUE(w->txtAli->hasFocus());
    // Of the two groupings only the one chosen is a stop, as the system's
    // option buttons are.
    const QList<QWidget*> ordem = {w->txtAli,          w->chkTodos,         w->optAli,     w->DataIni->txtData,
                                   w->DataFim->txtData, w->cmdImprimir, w->cmdSair};
    for (QWidget* c : {static_cast<QWidget*>(w->txtAli), static_cast<QWidget*>(w->chkTodos),
                       static_cast<QWidget*>(w->optAli), static_cast<QWidget*>(w->optPlan),
                       static_cast<QWidget*>(w->DataIni), static_cast<QWidget*>(w->DataFim),
                       static_cast<QWidget*>(w->cmdImprimir), static_cast<QWidget*>(w->cmdSair)})
        EXPECT_EQ(EDivTeclado::Tag(c), "1") << c->objectName().toStdString();
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ordem[i]) << i;
    }

    w->txtAli->setText("B");
    w->chkTodos->setChecked(true);
    EXPECT_EQ(w->txtAli->text(), "");
    w->txtAli->setFocus();
    QApplication::processEvents();
    w->txtAli->setText(" ");
    w->cmdImprimir->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(w->chkTodos->isChecked());
    w->txtAli->setFocus();
    QApplication::processEvents();
    w->txtAli->setText("B");
    w->cmdImprimir->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(w->chkTodos->isChecked());
    EXPECT_EQ(w->txtAli->text(), "B");

    w->chkTodos->setChecked(true);
    w->txtAli->setText("B"); // typed again without leaving the field
    RespostasDialogo r;
    imprime(*w, r, {0});
    EXPECT_EQ(w->txtAli->text(), "");
}

// A read that fails is shown after the prompt, and nothing is printed.
TEST_F(ImpressaoBalanceteAlineas, FalhaDaLeituraNadaImprime)
{
    movimento({});
    abre();
    w->chkTodos->setChecked(true);
    administra("DROP TABLE ligacao");
    RespostasDialogo r;
    EXPECT_EQ(imprime(*w, r), nullptr);
    ASSERT_EQ(r.vistos(), 2);
    EXPECT_EQ(r.titulos().front(), "Diário de Movimentos de Ordenados");
}
