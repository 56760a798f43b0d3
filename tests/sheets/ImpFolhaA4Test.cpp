/*
 * Prints one small sheet in A4 through WImpFolha::ImpFolhaA4 and checks which pages come out for
 * each choice of cover, detail and observations. The fixture writes the sheet and opens the
 * window; imprime() sets the three boxes and asks for the preview, and the tests read the document
 * from the window's printer. Page sizes, their order and a few telling texts are checked, not
 * positions. With nothing ticked, no preview opens and the user is told to choose.
 */
#include "FolhasTeste.h"
#include "Formulario.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "sheets/CarregaRubricas.h"
#include "sheets/ui/WImpFolha.h"

#include <QApplication>
#include <QCheckBox>

#include <algorithm>

#include <memory>

namespace {

// Page sizes in millimetres: cover and observations are portrait, the detail pages landscape.
const QSizeF Retrato{210, 297};
const QSizeF Paisagem{297, 210};

class ImpFolhaA4 : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        entraComo("01", "SUPERVISOR");
        SimboloDecimal = ",";
        SimboloMilhares = ".";
        AgrupamentoDigitos = "3";
        FormatoDataCurta = "dd-MM-yyyy";
        SepData = "-";
        SepDataWindows = "-";
        rubrica("01.01.01.010101.A", "Alínea A");
        fornecedor("00000001", "Alfa");
        // The sheet number and the 1000 cents have to agree with what imprime() passes, 0000000123
        // and 10 units.
        linha({"0000000123", "01.01.01.010101.A", "00000001", "2026-01-05", "F2", 1000, "+", 0, 0, "F",
               "2026-04-10", "N"});
        janela.reset(WImpFolha::abre());
        ASSERT_NE(janela, nullptr);
        janela->OrigemX = 10;
        janela->OrigemY = 10;
    }

    void TearDown() override
    {
        janela.reset();
        FolhasTeste::TearDown();
    }

    void imprime(bool rosto, bool conteudo, bool observacoes)
    {
        // All three boxes are set on each call, so nothing ticked in an earlier round is left
        // over.
        janela->chkRosto->setChecked(rosto);
        janela->chkConteudo->setChecked(conteudo);
        janela->chkObservacoes->setChecked(observacoes);
        const CCRubricas arvore = CarregaRubricas(*db, "0000000123");
        janela->ImpFolhaA4(1, "0000000123", Montante::deUnidades(10), "Jan", arvore);
    }

    std::unique_ptr<WImpFolha> janela;
};

} // namespace

// Each combination of parts: the pages in their orientations, each part
// from its own page, the detail pages under their header, no page numbers.
TEST_F(ImpFolhaA4, CombinacoesDasPartes)
{
    struct Caso {
        bool rosto, conteudo, observacoes;
        std::vector<QSizeF> paginas;
        int paginaConteudo; // 0 without the detail pages
    };
    // Seven of the eight combinations; the one with nothing ticked belongs to NadaEscolhido. With
    // 0 in paginaConteudo no page matches, as pages count from 1, so the detail header must be
    // absent throughout.
    const Caso casos[] = {
        {true, true, true, {Retrato, Paisagem, Retrato}, 2},
        {true, true, false, {Retrato, Paisagem}, 2},
        {true, false, true, {Retrato, Retrato}, 0},
        {true, false, false, {Retrato}, 0},
        {false, true, true, {Paisagem, Retrato}, 1},
        {false, true, false, {Paisagem}, 1},
        {false, false, true, {Retrato}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(int(c.rosto)).arg(int(c.conteudo)).arg(int(c.observacoes)).toStdString());
        imprime(c.rosto, c.conteudo, c.observacoes);
        cPrinter& prt = janela->PrtFolha();
        ASSERT_TRUE(prt.janelaPrevisao() && prt.janelaPrevisao()->isVisible());
        const DocumentoImpressao& doc = prt.VSPrinter()->documento();
        EXPECT_EQ(doc.nome, "Folha de Pagamentos a Fornecedores");
        // Stops a wrong page count here, before c.paginas is indexed by page number.
        ASSERT_EQ(doc.numeroPaginas(), int(c.paginas.size()));
        for (int p = 1; p <= doc.numeroPaginas(); ++p) {
            EXPECT_EQ(doc.pagina(p).papel, c.paginas[std::size_t(p - 1)]) << p;
            const auto textos = Formulario::textos(doc, p, Formulario::MargensJob);
            const bool detalhe = p == c.paginaConteudo;
            // Comparing with detalhe checks both ways: "Visto: " has to be on the detail page and
            // on no other.
            EXPECT_EQ(std::any_of(textos.begin(), textos.end(),
                                  [](const Formulario::Texto& t) { return t.texto.startsWith("Visto: "); }),
                      detalhe)
                << p;
            EXPECT_TRUE(std::none_of(textos.begin(), textos.end(),
                                     [](const Formulario::Texto& t) { return t.texto.startsWith("Página"); }));
            // The observations page comes last, under its title.
            if (c.observacoes && p == doc.numeroPaginas()) {
                EXPECT_TRUE(std::any_of(textos.begin(), textos.end(),
                                        [](const Formulario::Texto& t) { return t.texto == "OBSERVAÇÕES"; }))
                    << p;
            }
        }
        prt.janelaPrevisao()->close();
    }
}

// Nothing ticked: the message, the focus on "Rosto", and no job.
TEST_F(ImpFolhaA4, NadaEscolhido)
{
    // focusWidget() gives a widget only while one of the application's windows is active, so the
    // window is shown and activated before the focus can be checked.
    janela->show();
    QApplication::setActiveWindow(janela.get());
    RespostasDialogo respostas;
    imprime(false, false, false);
    EXPECT_EQ(respostas.textos(), QStringList{"Tem que selecionar pelo menos uma opção !"});
    EXPECT_EQ(janela->PrtFolha().janelaPrevisao(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), janela->chkRosto);
}
