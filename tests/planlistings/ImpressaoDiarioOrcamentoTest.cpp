/*
 * Prints the diary of budget movements from its window and compares the document with texts placed
 * to the millimetre inside the job margins. Each test writes movements, sets the window's fields
 * and calls imprime for the document; linha and soma build the expected rows and sums, and junta
 * strings them together in page order. SetUp opens one window per test, so a test that prints
 * twice must itself clear the movements or change the fields in between.
 */
#include "AjudaListagensOrcamento.h"
#include "Formulario.h"

#include "controls/Alert.h"
#include "controls/Edatas.h"
#include "controls/SelOpta.h"
#include "printing/CriterioListagem.h"
#include "planlistings/ui/WLISDIAPLA.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Arial14{QStringLiteral("arial"), 14};
const FonteTexto Courier10{QStringLiteral("courier new"), 10};
// Tnr10 is the default FonteTexto, so the plain rows are expected in whatever font that default
// gives.
const FonteTexto Tnr10{};
const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};

class ImpressaoDiarioOrcamento : public ListagensOrcamentoTeste {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the window opens, and TearDown undoes the two in
        // reverse order.
        ListagensOrcamentoTeste::SetUp();
        janela = WLISDIAPLA::abre();
        ASSERT_NE(janela, nullptr);
        w.reset(janela);
        w->show();
        // hasFocus() is true only inside the active window, and CriteriosEmFalta checks where the
        // focus lands.
        QApplication::setActiveWindow(w.get());
        // Only the final date is set. The initial one stays as the window opens it, and the first
        // test expects it to print as 01-01-2026.
        janela->txtDataFinal->setConteudoAMD("2026-12-31");
    }
    void TearDown() override
    {
        w.reset();
        ListagensOrcamentoTeste::TearDown();
    }
    std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina) const
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // One movement's row at height y, with the amount ending at 197. An empty heading or cost
    // centre adds no text at all, as the page is expected to hold none there, not an empty one.
    static std::vector<Texto> linha(const QString& data, const QString& conta, const QString& centro,
                                    const QString& tipo, int valor, double y)
    {
        std::vector<Texto> r{{data, Tnr10, 0, y}};
        if (!conta.isEmpty())
            r.push_back({conta, Tnr10, 30, y});
        if (!centro.isEmpty())
            r.push_back({centro, Tnr10, 85, y});
        r.push_back({tipo, Tnr10, 110, y});
        r.push_back({euros(valor), Tnr10, 197, y, Alinha::Direita});
        return r;
    }
    // A bold label and amount on one line, used for both the final total and the total carried to
    // the next page.
    static std::vector<Texto> soma(const QString& rotulo, int valor, double y)
    {
        return {{rotulo, Tnr10N, 83, y}, {euros(valor), Tnr10N, 197, y, Alinha::Direita}};
    }
    static void junta(std::vector<Texto>& a, const std::vector<Texto>& b) { a.insert(a.end(), b.begin(), b.end()); }

    // w owns the window; janela is the same object under its own type, for access to the fields,
    // and must not be deleted.
    std::unique_ptr<QWidget> w;
    WLISDIAPLA* janela = nullptr;
};

const QString Total = QStringLiteral("Total......................:");
const QString Transporte = QStringLiteral("Transporte..................:");

} // namespace

// Every movement of the period in date order: the header with the window's
// choices, kind texts, cuts negative, a note on the record's second line (a
// blank one none), a movement without heading or cost centre with those
// columns empty, and the signed total.
TEST_F(ImpressaoDiarioOrcamento, CabecalhoMovimentosNotasETotal)
{
    // Written out of date order on purpose: the March cut goes in first and has to print third.
    // Fields left out take the helper's defaults, which show in the expected rows as 01-02-2026,
    // 01.01.01.010101.A, CC1 and Inicial.
    movimento({.conta = "02.99", .centro = {}, .data = "2026-03-01", .tipo = "A", .valor = 50});
    movimento({.data = "2026-01-01", .valor = 1000, .observacoes = "Dotação do ano"});
    // Kind R prints as Reposição with reposicao 1, and as Reforço in the next movement, where it
    // is empty.
    movimento({.centro = "CC2", .tipo = "R", .valor = 200, .reposicao = 1});
    movimento({.conta = {}, .data = "2026-03-02", .tipo = "R", .valor = 30, .reposicao = {}, .observacoes = "  "});
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Diário de Movimentos do Orçamento"});
    EXPECT_EQ(Alerta.Opcao1, "&Ecran");
    EXPECT_EQ(Alerta.Opcao2, "&Impressora");
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_EQ(doc->nome, "Listagem do Diário (Orçamento)");
    // Centre of the 197 mm width, 98.5; dividing by the integer 2 would give 98.
    const double meio = 197 / 2.0;
    std::vector<Texto> esperados = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Diário de Movimento do Orçamento", Arial14, meio, 25, Alinha::Centro},
        {"Rúbrica.......: *", Courier10, 0, 35},
        {"Centro Custo..: *", Courier10, 0, 40},
        {"Data Inicial....: 01-01-2026", Courier10, 80, 35},
        {"Data Final......: 31-12-2026", Courier10, 80, 40},
        {"Tipo Movimento: *", Courier10, 0, 45},
        {"Data", Tnr10N, 0, 55},
        {"Rúbrica", Tnr10N, 30, 55},
        {"C.Custo", Tnr10N, 85, 55},
        {"Tipo", Tnr10N, 110, 55},
        {"Valor", Tnr10N, 197, 55, Alinha::Direita},
    };
    // Rows step 4 mm from 63 and a note takes a step of its own, so the second movement is at 71.
    // The total stands 2 mm below the next free row: 83 + 2 = 85. Its value is 1000 + 200 - 50 +
    // 30 = 1180.
    junta(esperados, linha("01-01-2026", "01.01.01.010101.A", "CC1", "Inicial", 1000, 63));
    esperados.push_back({"Obs: Dotação do ano", Tnr10, 0, 67});
    junta(esperados, linha("01-02-2026", "01.01.01.010101.A", "CC2", "Reposição", 200, 71));
    junta(esperados, linha("01-03-2026", "02.99", {}, "Anulação", -50, 75));
    junta(esperados, linha("02-03-2026", {}, "CC1", "Reforço", 30, 79));
    junta(esperados, soma(Total, 1180, 85));
    // Stopping at 280 leaves the footer out; its rule at 285 and its text are checked apart.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 280), esperados));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(*doc, 1, Formulario::MargensJob),
                                   {{0, 50, 197, 50, 0.1}, {0, 57, 197, 57, 0.1}, {0, 285, 197, 285, 0.1}}));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
}

// One heading, cost centre and kind as typed in the header; "R" takes the
// restitutions; nothing selected gives the header, a zero total at 65 and
// the footer.
TEST_F(ImpressaoDiarioOrcamento, EscolhasENadaSeleccionado)
{
    // Only the first movement meets all three choices; the second differs in kind and the third in
    // heading.
    movimento({.centro = "CC2", .tipo = "R", .valor = 200, .reposicao = 1});
    movimento({.centro = "CC2", .tipo = "A", .valor = 5});
    movimento({.conta = "02.99", .centro = "CC2", .tipo = "R", .valor = 7});
    janela->Rubrica->chkTodos->setChecked(false);
    janela->Rubrica->Codigo->setText("01.01.01.010101.a");
    janela->CentroCusto->chkTodos->setChecked(false);
    janela->CentroCusto->Codigo->setText("cc2");
    janela->l_tipo->setChave("R");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    // The header repeats the codes in the small letters typed, while the row below shows them as
    // the movement holds them.
    std::vector<Texto> esperados = {
        {"Rúbrica.......: 01.01.01.010101.a", Courier10, 0, 35},
        {"Centro Custo..: cc2", Courier10, 0, 40},
        {"Tipo Movimento: R", Courier10, 0, 45},
    };
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), esperados));
    std::vector<Texto> corpo = linha("01-02-2026", "01.01.01.010101.A", "CC2", "Reposição", 200, 63);
    junta(corpo, soma(Total, 200, 69));
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 60, 280), corpo));

    // The one matching movement is of 1 February, so a start in March leaves nothing. With no rows
    // the total is at 63 + 2 = 65.
    janela->txtDataInicial->setConteudoAMD("2026-03-01");
    doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 60, 280), soma(Total, 0, 65)));
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
}

// A page breaks once a movement would start at MY - 20 or lower, carrying
// the total of what it printed 2 mm below the next line; a movement with a
// note that would reach that line goes whole to the next page.
TEST_F(ImpressaoDiarioOrcamento, QuebraComTransporteENotaInteira)
{
    // Built at height 0 as a pattern; em copies it and moves every text of the copy to y.
    const std::vector<Texto> umEuro = linha("01-02-2026", "01.01.01.010101.A", "CC1", "Inicial", 1, 0);
    // The movement's line at y.
    auto em = [&umEuro](double y) {
        std::vector<Texto> r = umEuro;
        for (Texto& t : r)
            t.y = y;
        return r;
    };
    struct Caso {
        int nota; // the movement with a note; 0 none
        std::vector<Texto> fimPagina1;
        std::vector<Texto> pagina2;
    };
    // Row n is at 63 + 4(n - 1), so the 54th is at 275 and the 55th would be at 279, too low.
    // Without a note, page 1 carries 54 at 279 + 2 = 281. With a note on the 54th, that note would
    // fall at 279, so the whole movement moves on and page 1 carries 53 at 277.
    std::vector<Texto> semNota1 = em(271), semNota2 = em(63), comNota1 = em(271), comNota2 = em(63);
    junta(semNota1, em(275));
    junta(semNota1, soma(Transporte, 54, 281));
    junta(semNota2, soma(Total, 55, 69));
    junta(comNota1, soma(Transporte, 53, 277));
    comNota2.push_back({"Obs: Nota", Tnr10, 0, 67});
    junta(comNota2, em(71));
    junta(comNota2, soma(Total, 55, 77));
    const Caso casos[] = {{0, semNota1, semNota2}, {54, comNota1, comNota2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        // Both cases share the database, so the rows of the first would add to the second.
        Sql::executa(*db, "DELETE FROM movplano");
        // All 55 share one date, so they must print in the order written for the note to fall on
        // the 54th row. The count starts at 1, so nota 0 matches none.
        for (int i = 1; i <= 55; ++i)
            movimento({.valor = 1, .observacoes = i == c.nota ? QVariant("Nota") : QVariant()});
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->numeroPaginas(), 2);
        // From 270 to 282 takes in the last rows and the carried total, without the row at 267 or
        // the footer.
        EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 270, 282), c.fimPagina1));
        EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
        EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 2), 60, 280), c.pagina2));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 2), {{"Data", Tnr10N, 0, 55}}));
    }
}

// The checks of the criteria before the prompt, each with its field's focus.
TEST_F(ImpressaoDiarioOrcamento, CriteriosEmFalta)
{
    struct Caso {
        CriterioListagem* criterio;
        QString mensagem;
    };
    const Caso casos[] = {
        {janela->Rubrica, "Conta não definida...!"},
        {janela->CentroCusto, "Centro de custo não definido...!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // Unticking "all" with no code typed is what makes the criterion incomplete.
        c.criterio->chkTodos->setChecked(false);
        // The focus starts on the button, so finding it in the code field shows that the check
        // moved it.
        janela->cmdImprimir->setFocus();
        RespostasDialogo r;
        janela->cmdImprimir->click();
        EXPECT_EQ(r.textos(), QStringList{c.mensagem});
        EXPECT_TRUE(c.criterio->Codigo->hasFocus());
        EXPECT_EQ(previsao(), nullptr);
        // Ticked again so that the next case fails on its own criterion alone.
        c.criterio->chkTodos->setChecked(true);
    }
}
