/*
 * Checks a cPrinter job by what reaches the recorded document and by what the user is told. A job
 * goes through Init, which fixes the paper, then font and text calls, then Show. One group of
 * tests gives Init a control of its own and reads the texts back in millimetres; the other passes
 * nullptr, reaches the job's control through VSPrinter() and ends in Show. Where a message or a
 * modal preview is expected, a RespostasDialogo is set up before the job runs. The last test
 * covers the font names that the measuring and the drawing share.
 */
#include "AjudaImpressao.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "printing/FonteImpressao.h"
#include "printing/WVSPrint.h"
#include "printing/WVSProcessando.h"
#include "printing/cPrinter.h"

#include <QFontInfo>
#include <QPrinterInfo>

namespace {

// A job recording on a control of the test's own, so that nothing is shown.
struct Trabalho {
    // Must stay above job: members are destroyed in reverse order, so the control Init was given
    // outlives the job.
    ControloImpressao vp;
    cPrinter job;
    const DocumentoImpressao& doc() const { return vp.documento(); }
};

TEST(cPrinter, ConvertePelaConstanteDoControlo)
{
    // The factor is 56.7 twips to the millimetre, not the exact 1440 / 25.4: that would give
    // 566.93 for 10 mm and fail here.
    EXPECT_FLOAT_EQ(cPrinter::ConvertmmTW(10), 567.0f);
    EXPECT_FLOAT_EQ(cPrinter::ConvertTWmm(567), 10.0f);
}

TEST(cPrinter, TamanhoImprimivelPorPapelEOrientacao)
{
    struct Caso {
        std::optional<int> orientacao;
        std::optional<int> papel;
        int mx, my;
    };
    // The width loses the default margins, 6 mm on the left and 7 on the right: 210 - 13 = 197,
    // 297 - 13 = 284 and 420 - 13 = 407. The height is the whole sheet's, as the bottom margin
    // starts at 0.
    const Caso casos[] = {
        {{}, {}, 197, 297},   // A4 whatever the system's printer says
        {0, 9, 197, 297},     // A4 portrait
        {1, {}, 284, 210},    // A4 landscape
        {1, 8, 407, 297},     // A3 landscape
    };
    for (const Caso& c : casos) {
        Trabalho t;
        ASSERT_EQ(t.job.Init(&t.vp, QStringLiteral("Teste"), 0, QStringLiteral("S"), c.orientacao, c.papel), 0);
        EXPECT_EQ(t.job.MX(), c.mx) << c.orientacao.value_or(-1) << " " << c.papel.value_or(-1);
        EXPECT_EQ(t.job.MY(), c.my) << c.orientacao.value_or(-1) << " " << c.papel.value_or(-1);
    }
}

TEST(cPrinter, PapelDoUtilizadorPedeAlturaELargura)
{
    Trabalho t;
    // The last two arguments are height and width, in that order: 80 mm of width less 13 of
    // margins leaves 67.
    EXPECT_EQ(t.job.Init(&t.vp, QStringLiteral("Talão"), 0, QStringLiteral("S"), {}, {}, false, 100.0, 80.0), 0);
    EXPECT_EQ(t.job.MX(), 67);
    EXPECT_EQ(t.job.MY(), 100);
    // A height without a width is refused, and so is paper number 77, even on a job that already
    // had a good Init.
    EXPECT_EQ(t.job.Init(&t.vp, QStringLiteral("Talão"), 0, QStringLiteral("S"), {}, {}, false, 100.0), -1);
    EXPECT_EQ(t.job.Init(&t.vp, QStringLiteral("Talão"), 0, QStringLiteral("S"), {}, 77), -1);
}

TEST(cPrinter, TextosNasCaixasDoLugarPedido)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp, QStringLiteral("Teste")), 0);
    t.job.PFont(QStringLiteral("Arial"), 10);
    t.job.L(QStringLiteral("Esquerda"), 20, 6);
    // A number is turned into text with a plain decimal point, "1234.5", and the third argument is
    // the column where the text ends: MX() is the printable width, 197.
    t.job.r(1234.5, 30, t.job.MX());
    // With no columns given, C centres over the whole printable width, 6 + 98.5 = 104.5 mm from
    // the sheet's edge.
    t.job.C(QStringLiteral("Centro"), 40);
    // Here y 50 is the bottom of the cell and the height is 8, so its top is at 42; columns 20 to
    // 60 become 26 to 66 with the margin.
    t.job.C(QStringLiteral("Célula"), 50, 20, 60, 8.0);

    const TextoItem l = textoNaPagina(t.doc(), 1, QStringLiteral("Esquerda"));
    EXPECT_NEAR(l.caixa.left(), 12.0, 0.01); // 6 mm of margin and 6 of column
    EXPECT_NEAR(l.caixa.bottom(), 20.0, 0.01);
    EXPECT_NEAR(l.caixa.width(), larguraMm(t.vp, QStringLiteral("Esquerda")), 0.01);
    EXPECT_EQ(l.alinhamento, Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_EQ(FonteImpressao::familia(l.fonte.nome), QStringLiteral("Liberation Sans"));

    const TextoItem r = textoNaPagina(t.doc(), 1, QStringLiteral("1234.5"));
    EXPECT_NEAR(r.caixa.right(), 6 + 197 - 1, 0.01); // 1 mm inside the printable width
    EXPECT_NEAR(r.caixa.bottom(), 30.0, 0.01);
    EXPECT_EQ(r.alinhamento, Qt::AlignRight | Qt::AlignBottom);

    const TextoItem c = textoNaPagina(t.doc(), 1, QStringLiteral("Centro"));
    EXPECT_NEAR(c.caixa.center().x(), 6 + 197 / 2.0, 0.01);

    const TextoItem celula = textoNaPagina(t.doc(), 1, QStringLiteral("Célula"));
    EXPECT_NEAR(celula.caixa.left(), 26.0, 0.01);
    EXPECT_NEAR(celula.caixa.width(), 40.0, 0.01);
    EXPECT_NEAR(celula.caixa.top(), 42.0, 0.01); // an explicit height puts a centred text at the box's top
    EXPECT_EQ(celula.alinhamento, Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(t.vp.alinhamento, 0); // the control's alignment is given back
}

TEST(cPrinter, CortaTextosLargosComReticencias)
{
    const QString longo = QStringLiteral("Fornecedor de material de escritório e consumíveis");
    struct Caso {
        double largura;
        bool pontinhos;
    };
    // Half a millimetre has no room even for the dots. The cut still keeps one character, so the
    // result is wider than asked, and the width checks below are left out for it.
    for (const Caso c : {Caso{30, true}, Caso{30, false}, Caso{0.5, true}}) {
        Trabalho t;
        ASSERT_EQ(t.job.Init(&t.vp), 0);
        t.job.L(longo, 20, 0, c.largura, {}, false, c.pontinhos);
        const QString impresso = ultimoTexto(t.doc(), 1).texto;
        const QString fim = c.pontinhos ? QStringLiteral("...") : QString();
        ASSERT_TRUE(impresso.endsWith(fim)) << impresso.toStdString();
        // Without the dots, what is left has to be an unchanged beginning of the text; its length
        // then gives the next longer candidate to measure.
        const QString inicio = impresso.left(impresso.size() - fim.size());
        EXPECT_TRUE(longo.startsWith(inicio));
        if (c.largura < 1) {
            EXPECT_EQ(impresso, QStringLiteral("F..."));
            continue;
        }
        EXPECT_LE(larguraMm(t.vp, impresso), c.largura);
        // The longest beginning that fits: one character more would not.
        EXPECT_GT(larguraMm(t.vp, longo.left(inicio.size() + 1) + fim), c.largura);
    }
    // A text that fits is printed whole; r and C always cut with dots.
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.L(QStringLiteral("Curto"), 20, 0, 50.0);
    EXPECT_EQ(ultimoTexto(t.doc(), 1).texto, QStringLiteral("Curto"));
    t.job.r(longo, 30, 100, 30.0);
    EXPECT_TRUE(ultimoTexto(t.doc(), 1).texto.endsWith(QStringLiteral("...")));
    // Columns 10 to 40 leave the same 30 mm that r was given above, so one limit serves both.
    t.job.C(longo, 40, 10, 40);
    EXPECT_TRUE(ultimoTexto(t.doc(), 1).texto.endsWith(QStringLiteral("...")));
    EXPECT_LE(larguraMm(t.vp, ultimoTexto(t.doc(), 1).texto), 30.0);
}

// An amount wider than its column's room keeps every character within it,
// FolgaAjuste clear of the room's edge: the current font half a point
// smaller at a time down to 6 points, then narrowed; its right edge and its
// line stay where r puts them, and the font is given back. One no wider than
// its room, even touching its edge, is printed exactly as r prints it.
TEST(cPrinter, ValorAjustadoAoEspacoDaColuna)
{
    const QString valor = QStringLiteral("1.000.000.000,00"); // 23.8 mm in Times 9
    const FonteTexto t9{QStringLiteral("Times New Roman"), 9};
    double largo = 0;
    {
        // A separate control measures the amount before any job exists, since two of the cases are
        // set from its exact width.
        ControloImpressao vp;
        vp.setFonte(t9);
        largo = larguraMm(vp, valor);
    }
    enum Como { Cabe, MaisPequeno, Estreitado };
    struct Caso {
        double largura;
        Como como;
    };
    // The two cases 0.01 mm either side of the measured width fix where shrinking begins. Width
    // goes roughly with size, so at 6 points the amount still needs about 23.8 * 6 / 9 = 15.9 mm:
    // 20 mm can be met by a smaller font alone, 10 mm cannot.
    for (const Caso c : {Caso{30, Cabe}, Caso{largo + 0.01, Cabe}, Caso{largo - 0.01, MaisPequeno}, Caso{20, MaisPequeno},
                         Caso{10, Estreitado}}) {
        SCOPED_TRACE(c.largura);
        Trabalho t;
        ASSERT_EQ(t.job.Init(&t.vp), 0);
        t.job.PFont(t9.nome, t9.tamanho);
        // The same amount printed by plain r is the reference for the right edge and, where it
        // fits, for the whole box.
        t.job.r(valor, 50, 100);
        const TextoItem comoR = ultimoTexto(t.doc(), 1);
        t.job.rAjustado(valor, 50, 100, c.largura);
        const TextoItem v = ultimoTexto(t.doc(), 1);
        EXPECT_EQ(t.vp.fonte(), t9);
        EXPECT_EQ(t.vp.escalaHorizontal, 1);

        EXPECT_EQ(v.texto, valor);
        EXPECT_EQ(v.alinhamento, Qt::AlignRight | Qt::AlignBottom);
        EXPECT_NEAR(v.caixa.right(), comoR.caixa.right(), 0.01);
        EXPECT_NEAR(v.caixa.bottom(), 50, 0.01);
        EXPECT_LE(v.caixa.width(), c.largura + 0.01);
        // Only the size is taken from the printed item, so a change in the name or the style of
        // the font would make the comparison fail.
        FonteTexto f = t9;
        f.tamanho = v.fonte.tamanho;
        EXPECT_EQ(v.fonte, f);
        // The clearance counts only once the amount has to be adjusted; the Cabe case may fill the
        // column to its edge.
        const double sala = c.largura - cPrinter::FolgaAjuste;
        switch (c.como) {
        case Cabe:
            EXPECT_EQ(v.fonte, t9);
            EXPECT_EQ(v.escalaHorizontal, 1);
            EXPECT_TRUE(perto(v.caixa, comoR.caixa));
            break;
        case MaisPequeno:
            // The largest half point clear of the edge.
            EXPECT_LT(v.fonte.tamanho, 9);
            EXPECT_GT(v.fonte.tamanho, cPrinter::TamanhoMinimoAjuste);
            EXPECT_EQ(v.escalaHorizontal, 1);
            EXPECT_LE(v.caixa.width(), sala + 0.01);
            // f holds the printed size, so half a point more is the size tried just before it, and
            // that one must have been too wide.
            f.tamanho += 0.5;
            t.vp.setFonte(f);
            EXPECT_GT(larguraMm(t.vp, valor), sala);
            break;
        case Estreitado:
            EXPECT_EQ(v.fonte.tamanho, cPrinter::TamanhoMinimoAjuste);
            EXPECT_LT(v.escalaHorizontal, 1);
            EXPECT_NEAR(v.caixa.width(), sala, 0.01);
            // The control measures at a scale of 1, so the full width at 6 points times the item's
            // scale has to give the room exactly.
            t.vp.setFonte(v.fonte);
            EXPECT_NEAR(larguraMm(t.vp, valor) * v.escalaHorizontal, sala, 0.01);
            break;
        }
    }
}

TEST(cPrinter, NumeraPaginasAoMostrar)
{
    for (const bool numera : {true, false}) {
        cPrinter job;
        job.setPrintPageNumbers(numera);
        ASSERT_EQ(job.Init(nullptr, QStringLiteral("Listagem")), 0);
        for (int p = 1; p <= 3; ++p) {
            // Init already opens page 1; calling PNP for it too would make four pages.
            if (p > 1)
                job.PNP();
            job.L(QStringLiteral("Linha da página %1").arg(p), 20, 0);
        }
        ASSERT_TRUE(job.Show());
        const DocumentoImpressao& doc = job.VSPrinter()->documento();
        ASSERT_EQ(doc.numeroPaginas(), 3);
        for (int p = 1; p <= 3; ++p) {
            // The stamp carries the total, known only when the last page is made, so it is looked
            // for after Show: page 2 reads "Página: 2 / 3".
            const QString carimbo = QStringLiteral("Página: %1 / 3").arg(p);
            EXPECT_EQ(doc.textos(p).contains(carimbo), numera) << p;
            if (numera) {
                const TextoItem t = textoNaPagina(doc, p, carimbo);
                EXPECT_NEAR(t.caixa.right(), 6 + 197 - 1, 0.01);
                EXPECT_NEAR(t.caixa.bottom(), 297 - 8, 0.01);
            }
        }
        EXPECT_EQ(job.VSPrinter()->paginaVista(), 1);
        job.janelaPrevisao()->close();
    }
}

TEST(cPrinter, MargensVoltamEmCadaPaginaNova)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    // The margins are written straight to the control, and MY() follows at once: 297 - 20 = 277.
    // PNP then brings the job's own margins back, so column 6 prints at 12 mm again.
    t.vp.margemEsquerda = 0;
    t.vp.margemInferior = cPrinter::ConvertmmTW(20);
    EXPECT_EQ(t.job.MY(), 277);
    t.job.PNP();
    EXPECT_EQ(t.job.MY(), 297);
    t.job.L(QStringLiteral("X"), 10, 6);
    EXPECT_NEAR(ultimoTexto(t.doc(), 2).caixa.left(), 12.0, 0.01);
    // L prints at the y it is given and does not move the current position, which is still at the
    // top of the new page.
    EXPECT_EQ(t.job.CurY(), 0);
}

TEST(cPrinter, ParagrafoPassaALinhaDeSaltoMudaDePaginaComAMesmaFonte)
{
    Trabalho t;
    t.job.setJumpLine(30);
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    t.job.PFont(QStringLiteral("Courier New"), 12, true);
    // Starting at 25 mm, four lines of 12 points pass the 30 mm jump line but stay far from the
    // end of the sheet, so only the jump line can cause the second page.
    t.vp.yActual = cPrinter::ConvertmmTW(25);
    t.vp.imprimeParagrafo(QStringLiteral("um\ndois\ntrês\nquatro"));
    ASSERT_EQ(t.doc().numeroPaginas(), 2);
    t.job.PFont(QStringLiteral("Arial"), 8);
    t.job.PNP();
    // The font in use when the jump line was passed comes back on every new page.
    EXPECT_EQ(t.vp.fonte().nome, QStringLiteral("Courier New"));
    EXPECT_TRUE(t.vp.fonte().negrito);
}

TEST(cPrinter, FalhasDeInitChegamAQuemMostra)
{
    RespostasDialogo respostas;
    cPrinter job;
    // A width without a height makes Init fail. The calls that follow do no harm, and the user
    // gets a single message, naming the document, by the time Show returns false.
    EXPECT_EQ(job.Init(nullptr, QStringLiteral("Mapa"), 0, QStringLiteral("S"), {}, {}, false, {}, 210.0), -1);
    job.L(QStringLiteral("nada"), 10, 10); // skipped, no document
    EXPECT_FALSE(job.Show());
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_TRUE(respostas.textos().at(0).contains(QStringLiteral("Mapa")));

    // A job that never had an Init is told to the user in the same way, bringing the count to two.
    cPrinter nuncaIniciado;
    EXPECT_FALSE(nuncaIniciado.Show());
    EXPECT_EQ(respostas.vistos(), 2);
}

TEST(cPrinter, ImprimirSemImpressoraDizPorque)
{
    // With a printer installed, Show would really print, so the test runs only where there is
    // none.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "há uma impressora instalada: o teste não imprime papel";
    for (const QString& destino : {QStringLiteral("P"), QStringLiteral("s")}) {
        RespostasDialogo respostas;
        cPrinter job;
        // The lack of a printer matters only in Show: it returns false, leaves the preview hidden
        // and gives one message.
        ASSERT_EQ(job.Init(nullptr, QStringLiteral("Balancete"), 0, destino), 0); // no printer needed to build it
        job.L(QStringLiteral("linha"), 20, 0);
        EXPECT_FALSE(job.Show());
        EXPECT_FALSE(job.janelaPrevisao()->isVisible());
        ASSERT_EQ(respostas.vistos(), 1);
        EXPECT_TRUE(respostas.textos().at(0).contains(QStringLiteral("impressora"))) << respostas.textos().at(0).toStdString();
    }
}

// What the user is told can be done with a document that found no printer:
// by default the screen or a PDF, which a destination question offers; what
// its caller says in its place, for that document alone.
TEST(cPrinter, SemImpressoraDizOQueSePodeFazer)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "há uma impressora instalada: o teste não imprime papel";
    RespostasDialogo respostas;
    cPrinter job;
    // The lambda returns nothing because ASSERT_EQ leaves by a plain return, which a function with
    // a result would not accept.
    const auto imprime = [&](const QString& semImpressora) {
        ASSERT_EQ(job.Init(nullptr, QStringLiteral("Balancete"), 0, QStringLiteral("P")), 0);
        if (!semImpressora.isEmpty())
            job.setSemImpressora(semImpressora);
        job.L(QStringLiteral("linha"), 20, 0);
        EXPECT_FALSE(job.Show());
    };
    // One job makes both documents in this order on purpose: the second sets no words of its own
    // and has to get the default ones, not those left from the first.
    imprime(QStringLiteral("Pode imprimi-lo mais tarde."));
    imprime({});
    EXPECT_EQ(respostas.textos(),
              (QStringList{"Não existe nenhuma impressora instalada.\nPode imprimi-lo mais tarde.",
                           "Não existe nenhuma impressora instalada.\nO documento \"Balancete\" não foi impresso; "
                           "pode vê-lo no ecrã ou exportá-lo para PDF."}));
}

TEST(cPrinter, PrevisaoModalPassaPelaPortaDosDialogos)
{
    RespostasDialogo respostas;
    bool mostrada = false;
    // The function answers in the user's place: it notes whether the dialog is the preview window
    // and returns 0, the value of QDialog::Rejected. Show still reports success, so closing the
    // preview is no failure.
    respostas.responde([&](QDialog& d) {
        mostrada = qobject_cast<WVSPrint*>(&d) != nullptr;
        return 0;
    });
    cPrinter job;
    ASSERT_EQ(job.Init(nullptr, QStringLiteral("Recibo"), 1), 0);
    job.L(QStringLiteral("linha"), 20, 0);
    EXPECT_TRUE(job.Show());
    EXPECT_TRUE(mostrada);
}

TEST(cPrinter, WaitComControloDoChamadorNaoMostraCaixa)
{
    Trabalho t;
    ASSERT_EQ(t.job.Init(&t.vp), 0);
    // On a control given by the caller Wait lets the listing go on but opens no progress box,
    // unlike a job started with nullptr.
    EXPECT_TRUE(t.job.Wait());
    EXPECT_EQ(WVSProcessando::instancia(), nullptr);
}

TEST(FonteImpressao, FamiliasLiberation)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Arial", "Liberation Sans"},           {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"courier new", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"},    {" Verdana ", "Verdana"},
    };
    for (const auto& [pedida, esperada] : casos)
        EXPECT_EQ(FonteImpressao::familia(QString::fromUtf8(pedida)), QString::fromUtf8(esperada));
    // The stand-ins are installed: the font drawn is the one measured.
    FonteTexto f;
    f.nome = QStringLiteral("Courier New");
    // QFontInfo gives the family really found on the system; asking the QFont itself would only
    // repeat the requested name.
    EXPECT_EQ(QFontInfo(FonteImpressao::qfont(f)).family(), QStringLiteral("Liberation Mono"));
}

} // namespace
