/*
 * Checks the budget note from its arithmetic to its printed page. The first two tests feed sums
 * and a budget heading straight into the calculation and the code split, with no database. The
 * rest share a fixture that loads a chart, headings, budget entries and commitments. They read the
 * note's content from it, draw it on a print job and compare the recorded page items by text, font
 * and position in millimetres. The last tests open previews, from the print function and from the
 * commitments window, and count dialogs through RespostasDialogo, which has to exist before the
 * code that might show one.
 */
#include "CativosTeste.h"
#include "Formulario.h"
#include "RespostasDialogo.h"

#include "commitments/InformacaoCabimento.h"
#include "commitments/ui/ImprimeCaixaTexto.h"
#include "commitments/ui/ImprimeInformacaoCabimento.h"
#include "commitments/ui/WCativaVerbas.h"
#include "app/RegistaPrograma.h"
#include "core/Definicoes.h"
#include "printing/ControloImpressao.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "shell/Janelas.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QSqlRecord>

#include <memory>

#include <variant>

namespace {

using Formulario::Alinha;
using Formulario::Texto;
using InformacaoCabimento::Somas;

const QString Arial = QStringLiteral("arial");
const FonteTexto A12N{Arial, 12, true};
const FonteTexto A10N{Arial, 10, true};

// The eight lines as printed, for the sums of the heading and the
// commitment's amount; the engine's committed sum holds the commitment.
TEST(LinhasCabimento, ValoresEImpressao)
{
    // The line texts are formatted with these global separators, so they are set before the first
    // case: 9200 has to come out as "9.200,00".
    SimboloDecimal = ",";
    SimboloMilhares = ".";
    AgrupamentoDigitos = "3";
    // The sums stand in the order initial, reinforcements, cuts, paid, committed, and executed
    // whether paid or not. An empty {} counts as zero.
    struct Caso {
        const char* nome;
        Somas somas;
        const char* valor;
        std::array<const char*, 8> linhas;
    };
    const Caso casos[] = {
        {"I 8000, R 1500, A 300",
         {euros("8000"), euros("1500"), euros("300"), {}, euros("1000"), {}},
         "1000",
         {"8.000,00", "1.200,00", "9.200,00", "0,00", "0,00", "9.200,00", "1.000,00", "8.200,00"}},
        {"sem reforços: linha 2 sem sinal",
         {euros("8000"), {}, euros("300"), {}, euros("1000"), {}},
         "1000",
         {"8.000,00", "300,00", "7.700,00", "0,00", "0,00", "7.700,00", "1.000,00", "6.700,00"}},
        {"cativo negativo: linha 7 sem sinal, linha 8 acima da 6",
         {euros("8000"), euros("1500"), euros("300"), {}, euros("-500"), {}},
         "-500",
         {"8.000,00", "1.200,00", "9.200,00", "0,00", "0,00", "9.200,00", "500,00", "9.700,00"}},
        {"outros cativos, pago e por pagar",
         {euros("8000"), euros("1500"), euros("300"), euros("400"), euros("1250"), euros("550")},
         "1000",
         {"8.000,00", "1.200,00", "9.200,00", "400,00", "400,00", "8.400,00", "1.000,00", "7.400,00"}},
        {"cortes acima do orçamento: linha 3 sem sinal, 6 e 8 com ele",
         {euros("100"), {}, euros("300.5"), euros("-20"), euros("10"), {}},
         "10",
         {"100,00", "300,50", "200,50", "20,00", "20,00", "-200,50", "10,00", "-210,50"}},
        {"cativo ligado: fora dos cativos, a linha 5 tira-o na mesma",
         {euros("8000"), {}, {}, {}, {}, {}},
         "1000",
         {"8.000,00", "0,00", "8.000,00", "0,00", "-1.000,00", "9.000,00", "1.000,00", "8.000,00"}},
    };
    for (const Caso& c : casos) {
        // linhas() does the arithmetic and textosLinhas() the formatting, so a wrong figure can
        // come from either step. The case name and line number in the failure message tell which
        // row to look at.
        const auto linhas = InformacaoCabimento::textosLinhas(InformacaoCabimento::linhas(c.somas, euros(c.valor)));
        for (std::size_t i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i], QString::fromUtf8(c.linhas[i])) << c.nome << ", linha " << i + 1;
    }
    // The separators are global and would otherwise carry over into tests that run later in the
    // same process.
    SimboloDecimal.clear();
    SimboloMilhares.clear();
}

// A heading is split at its dots into five segments, and key i joins segments 0 to i with dots.
// With ImpContac 1 the third segment is kept; with 0 or 2 it is blanked while the later ones stay
// in their places.
TEST(SegmentosCabimento, PorImpContac)
{
    struct Caso {
        const char* rubrica;
        int impContac;
        std::array<const char*, 5> segmentos;
        std::array<const char*, 5> chaves;
    };
    // A blank segment still contributes its dot, so "01.01.01.010101.A" with 0 gives the keys
    // "01", "01.01", "01.01.", "01.01..010101" and so on. A short heading behaves alike: "01"
    // gives "01." as its second key, which cannot match the chart's "01" a second time.
    const Caso casos[] = {
        {"01.01.01.010101.A", 1, {"01", "01", "01", "010101", "A"},
         {"01", "01.01", "01.01.01", "01.01.01.010101", "01.01.01.010101.A"}},
        {"01.01.01.010101.A", 0, {"01", "01", "", "010101", "A"},
         {"01", "01.01", "01.01.", "01.01..010101", "01.01..010101.A"}},
        {"01.01.01.010101.A", 2, {"01", "01", "", "010101", "A"},
         {"01", "01.01", "01.01.", "01.01..010101", "01.01..010101.A"}},
        {"01.01.01.010101", 1, {"01", "01", "01", "010101", ""},
         {"01", "01.01", "01.01.01", "01.01.01.010101", "01.01.01.010101."}},
        {"01", 1, {"01", "", "", "", ""}, {"01", "01.", "01..", "01...", "01...."}},
    };
    for (const Caso& c : casos) {
        // The keys are built from the split segments and not from the heading itself, which is how
        // blanking the third segment reaches every key from the third on.
        const auto s = InformacaoCabimento::segmentos(QString::fromUtf8(c.rubrica), c.impContac);
        const auto k = InformacaoCabimento::chaves(s);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(s[i], QString::fromUtf8(c.segmentos[i])) << c.rubrica << " " << c.impContac << " " << i;
            EXPECT_EQ(k[i], QString::fromUtf8(c.chaves[i])) << c.rubrica << " " << c.impContac << " " << i;
        }
    }
}

// Database fixture for the note. Its movements are chosen so that each sum has a different value,
// and a sum read into the wrong place therefore shows up in the lines.
class Cabimento : public CativosTeste {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below use the db connection it leaves
        // ready.
        CativosTeste::SetUp();
        // One chart row for each level of the fixture's heading, from chapter to last letter. Each
        // code equals one of the five keys made when the third segment is kept, so all five titles
        // can be found.
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01', 'Capítulo Um', 'B'), "
                          "('01.01', 'Divisão Um', 'B'), ('01.01.01', 'Subdivisão Um', 'I'), "
                          "('01.01.01.010101', 'Económica', 'I'), ('01.01.01.010101.A', 'Material', 'M')");
        Sql::executa(*db, "INSERT INTO configura (CAB1, CAB2, CAB3, CAB4, CAB5) "
                          "VALUES ('REGIÃO AUTÓNOMA', 'Secretaria Regional', 'Direcção', 'Serviço', 'Ponta Delgada')");
        // Adds one budget entry for the fixture's heading. I, R and A are the initial budget, the
        // reinforcements and the cuts, giving 8000 + 1500 - 300 = 9200 as the corrected budget.
        auto plano = [&](const char* tipo, const char* valor) {
            Sql::executa(*db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, ?, ?, '2026-01-01')",
                         {Rubrica, tipo, euros(valor).paraBD()});
        };
        plano("I", "8000");
        plano("R", "1500");
        plano("A", "300");
        // Adds one movement on the same heading and supplier. Situation C counts as committed and
        // P as executed; of the executed ones, the one carrying an avnum is the paid one.
        auto mov = [&](const char* situacao, const char* valor, int manual, const QVariant& avnum) {
            Sql::executa(*db,
                         "INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, natureza, situacao, valor, "
                         "rubrica, CativoAutomatico, avnum) VALUES ('FT', '1', ?, '2026-03-01', '+', 'F', ?, ?, ?, "
                         "?, ?)",
                         {Fornecedor, situacao, euros(valor).paraBD(), Rubrica, manual, avnum});
        };
        // Together the four rows give committed 1000 + 250 = 1250, executed 400 + 150 = 550 and
        // paid 400, the same figures as the fourth case of the arithmetic test.
        mov("C", "1000", 1, {});      // this commitment
        mov("C", "250", 1, {});       // another one
        mov("P", "400", 0, "00001"); // paid
        mov("P", "150", 0, {});       // executed, not paid
        // Removes any stored value so that the tests start from the default, which splits the
        // heading as the value 1 does.
        Definicoes::apagar("IMPFOLHA", "ImpContac");
    }

    InformacaoCabimento::Pedido pedido() const
    {
        return {Rubrica, "Aquisição de papel", "INF-12/2026", "2026-03-01", euros("1000")};
    }
};

// The six sums come from the engine in their places; the texts from the
// configuration, the chart and the settings.
TEST_F(Cabimento, ConteudoDaBaseDeDados)
{
    const auto c = InformacaoCabimento::le(*db, pedido(), "2026");
    const std::array<QString, 5> cab = {"REGIÃO AUTÓNOMA", "Secretaria Regional", "Direcção", "Serviço",
                                        "Ponta Delgada"};
    EXPECT_EQ(c.cabecalhos, cab);
    const std::array<QString, 5> titulos = {"Capítulo Um", "Divisão Um", "Subdivisão Um", "Económica", "Material"};
    EXPECT_EQ(c.titulos, titulos);
    const std::array<QString, 8> linhas = {"8.000,00", "1.200,00", "9.200,00", "400,00",
                                           "400,00",   "8.400,00", "1.000,00", "7.400,00"};
    EXPECT_EQ(c.linhas, linhas);

    // ImpContac other than 1, also a text that is no number: the second split.
    for (const char* valor : {"0", "x"}) {
        Definicoes::gravar("IMPFOLHA", "ImpContac", valor);
        const auto outra = InformacaoCabimento::le(*db, pedido(), "2026");
        const std::array<QString, 5> seg = {"01", "01", "", "010101", "A"};
        EXPECT_EQ(outra.segmentos, seg) << valor;
        // With the third segment blank, the keys from the third on hold an empty place, such as
        // "01.01..010101", and no chart row has such a code. Just the first two titles are found.
        const std::array<QString, 5> soDuas = {"Capítulo Um", "Divisão Um", "", "", ""};
        EXPECT_EQ(outra.titulos, soDuas) << valor;
    }
    // The name is written in lower case and the value with blanks around it. It still replaces the
    // "x" stored by the loop and reads as 1, so the third segment is back.
    Definicoes::gravar("IMPFOLHA", "impcontac", " 1 ");
    EXPECT_EQ(InformacaoCabimento::le(*db, pedido(), "2026").segmentos[2], "01");

    // No configura row, a heading the chart does not hold: empty texts.
    Sql::executa(*db, "DELETE FROM configura");
    // The changed copy names a heading with no chart row, budget entry or movement. Reading it
    // still yields a complete note, with empty texts and a zero first line instead of a failure.
    auto p = pedido();
    p.rubrica = "09.09.09.090909.Z";
    const auto vazia = InformacaoCabimento::le(*db, p, "2026");
    EXPECT_EQ(vazia.cabecalhos, (std::array<QString, 5>{}));
    EXPECT_EQ(vazia.titulos, (std::array<QString, 5>{}));
    EXPECT_EQ(vazia.linhas[0], "0,00");
}

// Every text and box of the page at its place and font, from the layout's
// table; the logo at its one printed size, clear of the header lines.
TEST_F(Cabimento, PaginaDesenhada)
{
    const auto c = InformacaoCabimento::le(*db, pedido(), "2026");
    // The date separator and short format are globals read when the note's date is drawn:
    // 2026-03-01 has to print as "01-03-2026".
    SepData = "-";
    FormatoDataCurta = "dd-MM-yyyy";
    cPrinter prt;
    // The page's texts are compared as a complete list further down, so a printed page number
    // would be one text too many.
    prt.setPrintPageNumbers(false);
    ASSERT_EQ(prt.Init(nullptr, "Informação de Cabimento", 0, "S", {}, ControloImpressao::PapelA4), 0);
    DesenhaInformacaoCabimento(prt, c);
    const DocumentoImpressao& doc = prt.VSPrinter()->documento();
    ASSERT_EQ(doc.numeroPaginas(), 1);
    // Header lines are centred on half the page width that the printer object reports, so their x
    // is computed here and not written as a number.
    const double meio = prt.MX() / 2.0;

    // Expected texts in millimetres, each with its font, position and alignment. The two top
    // header lines and the titles use size 12, everything else size 10.
    std::vector<Texto> esperados = {
        {"REGIÃO AUTÓNOMA", A12N, meio, 23, Alinha::Centro},
        {"Secretaria Regional", A12N, meio, 28, Alinha::Centro},
        {"Direcção", A10N, meio, 33, Alinha::Centro},
        {"Serviço", A10N, meio, 38, Alinha::Centro},
        {"Ponta Delgada", A10N, meio, 43, Alinha::Centro},
        {"INFORMAÇÃO DE CABIMENTO", A12N, meio, 53, Alinha::Centro},
        {"Orçamento 2026", A12N, meio, 63, Alinha::Centro},
    };
    const char* niveis[] = {"Capítulo", "Divisão", "Subdivisão", "Código", "Alínea"};
    const char* codigos[] = {"01", "01", "01", "010101", "A"};
    const char* titulos[] = {"Capítulo Um", "Divisão Um", "Subdivisão Um", "Económica", "Material"};
    for (int i = 0; i < 5; ++i) {
        // Rows are 7 mm apart from 73, and the text sits 5.5 mm below the top of its box: the last
        // row, i = 4, has its box at 101 and its text at 106.5. Centred texts use the middle of
        // the box, 10 + 30 / 2 = 25 and 40 + 20 / 2 = 50; left-aligned ones start 2 mm inside, at
        // 62.
        const double y = 73 + 7 * i + 5.5;
        esperados.push_back({QString::fromUtf8(niveis[i]), A10N, 25, y, Alinha::Centro});
        esperados.push_back({QString::fromUtf8(codigos[i]), A10N, 50, y, Alinha::Centro});
        esperados.push_back({QString::fromUtf8(titulos[i]), A10N, 62, y, Alinha::Esquerda});
    }
    esperados.push_back({"Iniciativa", A10N, 12, 120.5, Alinha::Esquerda});
    esperados.push_back({"Aquisição de papel", A10N, 42, 120.5, Alinha::Esquerda});
    esperados.push_back({"Nº Informação", A10N, 12, 127.5, Alinha::Esquerda});
    esperados.push_back({"INF-12/2026", A10N, 42, 127.5, Alinha::Esquerda});
    const char* numeros[] = {"1", "2", "3 = 2 + 1", "4", "5", "6 = 3 - 4 - 5", "7", "8 = 6 - 7"};
    const char* descricoes[] = {"Orçamento Inicial",   "Reforços / Anulações", "Orçamento corrigido",
                                "Despesas pagas",      "Encargos assumidos",   "Saldo disponível",
                                "Despesa emergente que fica cativa", "Saldo residual"};
    for (int i = 0; i < 8; ++i) {
        // Same spacing, starting at 137. The amount is right-aligned 2 mm inside its box, which
        // runs from 140 to 170, hence 168.
        const double y = 137 + 7 * i + 5.5;
        esperados.push_back({QString::fromUtf8(numeros[i]), A10N, 25, y, Alinha::Centro});
        esperados.push_back({QString::fromUtf8(descricoes[i]), A10N, 90, y, Alinha::Centro});
        esperados.push_back({c.linhas[std::size_t(i)], A10N, 168, y, Alinha::Direita});
    }
    esperados.push_back({"Data : 01-03-2026", A10N, 30, 206.5, Alinha::Centro});
    esperados.push_back({"O funcionário", A10N, 52, 206.5, Alinha::Esquerda});
    // Compares the whole list, so a missing, extra or moved text fails. MargensJob lets positions
    // be given without the margins of the print job.
    EXPECT_TRUE(Formulario::iguais(Formulario::textos(doc, 1, Formulario::MargensJob), esperados));

    // The boxes: 7 mm high, with a line of a tenth of a millimetre.
    std::vector<QRectF> caixas;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* r = std::get_if<RectanguloItem>(&item)) {
            // The recorded rectangles include the job's left margin. It is taken off so that x can
            // be compared with the layout's own numbers.
            caixas.push_back(r->rect.translated(-Formulario::MargemEsquerdaJob, 0));
            EXPECT_NEAR(r->caneta.widthF(), 0.1, 0.01);
        }
    // Boxes are compared by index, so this list has to follow the drawing order: five rows of
    // three, two of two, eight of three and the two at the foot, 15 + 4 + 24 + 2 = 45.
    std::vector<QRectF> esperadas;
    for (int i = 0; i < 5; ++i)
        for (auto [x, l] : {std::pair{10, 30}, {40, 20}, {60, 110}})
            esperadas.emplace_back(x, 73 + 7 * i, l, 7);
    for (int y : {115, 122})
        for (auto [x, l] : {std::pair{10, 30}, {40, 130}})
            esperadas.emplace_back(x, y, l, 7);
    for (int i = 0; i < 8; ++i)
        for (auto [x, l] : {std::pair{10, 30}, {40, 100}, {140, 30}})
            esperadas.emplace_back(x, 137 + 7 * i, l, 7);
    esperadas.emplace_back(10, 201, 40, 7);
    esperadas.emplace_back(50, 201, 120, 7);
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(caixas.size(), esperadas.size());
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        EXPECT_NEAR(caixas[i].left(), esperadas[i].left(), 0.01) << i;
        EXPECT_NEAR(caixas[i].top(), esperadas[i].top(), 0.01) << i;
        EXPECT_NEAR(caixas[i].width(), esperadas[i].width(), 0.01) << i;
        EXPECT_NEAR(caixas[i].height(), esperadas[i].height(), 0.01) << i;
    }

    const ImagemItem* logo = nullptr;
    for (const ItemPagina& item : doc.pagina(1).itens)
        if (const auto* i = std::get_if<ImagemItem>(&item))
            logo = i;
    ASSERT_NE(logo, nullptr);
    const QRectF r = logo->rect.translated(-Formulario::MargemEsquerdaJob, 0);
    EXPECT_NEAR(r.left(), 88, 0.01);
    // From 5 mm with a height of 12 mm the logo ends at 17 mm, above the first header line at 23.
    EXPECT_NEAR(r.top(), 5, 0.01);
    EXPECT_NEAR(r.width(), 32, 0.01);
    EXPECT_NEAR(r.height(), 12, 0.01);
}

// A text too long for its box is cut with "..."; an alignment other than
// "C", "L" or "R" (case counts) draws the box alone.
TEST_F(Cabimento, CaixaDeTexto)
{
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, "Caixas", 0, "S", {}, ControloImpressao::PapelA4), 0);
    prt.PFont(Arial, 10, true);
    ImprimeCaixaTexto(10, 10, QString(80, u'W'), 30, 7, prt, "L");
    // The lower-case "c" is not taken as "C", so "nada" is not printed. One text and two boxes are
    // therefore expected on the page.
    ImprimeCaixaTexto(20, 10, "nada", 30, 7, prt, "c");
    const DocumentoImpressao& doc = prt.VSPrinter()->documento();
    const auto textos = Formulario::textos(doc, 1, Formulario::MargensJob);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_TRUE(textos[0].texto.endsWith("...")) << textos[0].texto.toStdString();
    EXPECT_LT(textos[0].texto.size(), 80);
    int caixas = 0;
    for (const ItemPagina& item : doc.pagina(1).itens)
        caixas += std::holds_alternative<RectanguloItem>(item) ? 1 : 0;
    EXPECT_EQ(caixas, 2);
}

// Each note opens a preview of its own, without a printer, and leaves the
// caller free.
TEST_F(Cabimento, DuasNotasDuasPrevisoes)
{
    RespostasDialogo respostas;
    // Held in QPointer, which turns null if the window is destroyed, so the check below also
    // notices a preview that closed itself.
    QPointer<WVSPrint> a = ImprimeInformacaoCabimento(*db, Rubrica, "Papel", "INF-1", "2026-03-01", euros("1000"));
    QPointer<WVSPrint> b = ImprimeInformacaoCabimento(*db, Rubrica, "Toner", "INF-2", "2026-03-02", euros("200"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.data(), b.data());
    EXPECT_TRUE(a->isVisible() && b->isVisible());
    EXPECT_FALSE(a->isModal());
    EXPECT_EQ(a->windowTitle(), "Informação de Cabimento");
    // Reads the texts of a preview's first page, to show that each window kept its own document
    // after the other was opened.
    const auto textosDe = [](WVSPrint* p) {
        QStringList t;
        for (const Texto& x : Formulario::textos(p->VP->documento(), 1, Formulario::MargensJob))
            t << x.texto;
        return t;
    };
    EXPECT_TRUE(textosDe(a).contains("Papel"));
    EXPECT_TRUE(textosDe(b).contains("Toner"));
    EXPECT_TRUE(textosDe(b).contains("INFORMAÇÃO DE CABIMENTO"));
    // Counts the dialogs that came up; zero means both previews opened without asking or reporting
    // anything.
    EXPECT_EQ(respostas.vistos(), 0);
    // The previews are still open at this point. Left alive, they would be found by the later
    // tests that search the top-level windows for a WVSPrint.
    delete a.data();
    delete b.data();
}

// "Imprimir" in the commitments window prints the row's initiative and note
// number in their boxes, though its list does not show them.
TEST_F(Cabimento, ImprimirDaJanelaLevaIniciativaENumero)
{
    RespostasDialogo respostas;
    SepData = "-";
    FormatoDataCurta = "dd-MM-yyyy";
    // RETURNING hands back the new row's record, which is needed to pick it out of the list, where
    // the fixture's two commitments for the same supplier and heading may also appear.
    const qint64 record = Sql::inteiro(
        Sql::valor(*db,
                   "INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, natureza, situacao, valor, rubrica, "
                   "centrocusto, CativoAutomatico, observa1, observa2) VALUES ('CT', 'C9', ?, '2026-03-05', '+', "
                   "'F', 'C', ?, ?, 'CC1', 1, 'Material', '12/2024') RETURNING record",
                   {Fornecedor, euros("1000").paraBD(), Rubrica}));
    // Windows are created through a registry, which has to be filled before "mnucat" can be looked
    // up.
    RegistaPrograma();
    const Janelas::Registo* reg = Janelas::procura("mnucat");
    ASSERT_TRUE(reg && reg->fabrica);
    std::unique_ptr<WCativaVerbas> w(static_cast<WCativaVerbas*>(reg->fabrica()));
    ASSERT_TRUE(w);
    // Selects the row by its record instead of by position, so the test does not depend on how the
    // list is sorted.
    for (int r = 0; r < w->rstMovFor->rowCount(); ++r)
        if (w->rstMovFor->record(r).value("record").toLongLong() == record)
            w->DBGrid1->setCurrentIndex(w->rstMovFor->index(r, 0));
    w->cmdImprimir->click();

    // The click returns nothing, so the preview is looked for among the visible top-level windows.
    WVSPrint* nota = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<WVSPrint*>(t); p && p->isVisible())
            nota = p;
    ASSERT_NE(nota, nullptr);
    // Just the texts that depend on the chosen row are listed, and contem() accepts others on the
    // page. The date shows that the row's own 2026-03-05 was used.
    const std::vector<Texto> esperados = {
        {"Iniciativa", A10N, 12, 120.5, Alinha::Esquerda}, {"Material", A10N, 42, 120.5, Alinha::Esquerda},
        {"Nº Informação", A10N, 12, 127.5, Alinha::Esquerda}, {"12/2024", A10N, 42, 127.5, Alinha::Esquerda},
        {"Data : 05-03-2026", A10N, 30, 206.5, Alinha::Centro}};
    EXPECT_TRUE(
        Formulario::contem(Formulario::textos(nota->VP->documento(), 1, Formulario::MargensJob), esperados));
    EXPECT_EQ(respostas.vistos(), 0);
    delete nota;
}

// A sum that cannot be computed shows the error and makes no note.
TEST_F(Cabimento, ErroNaBaseNaoFazNota)
{
    RespostasDialogo respostas;
    // Without this table the budget sums fail in the database, while the connection itself stays
    // usable.
    administra("DROP TABLE movplano");
    EXPECT_EQ(ImprimeInformacaoCabimento(*db, Rubrica, "", "", "2026-03-01", euros("1")), nullptr);
    // Exactly one dialog: the failure is reported once, and no preview window is left behind, not
    // even a hidden one.
    EXPECT_EQ(respostas.vistos(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<WVSPrint*>(w), nullptr);
}

} // namespace
