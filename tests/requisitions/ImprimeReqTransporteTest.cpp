/*
 * Checks the printed form of a transport requisition by comparing the texts and rules of the page
 * built in memory with two reference lists, with and without the amount. The fixture fills a
 * year's database with one requisition whose stored blanks are deliberate, so that the tests show
 * which of them reach the page. Questions are answered from a queue that must be filled before the
 * call or click that opens them, and a job is then found either as the returned preview or among
 * the visible top-level windows. The remaining tests cover cancelled questions, a number that does
 * not match, changed configuration, an unreadable table and the window's button.
 */
#include "BaseTeste.h"
#include "Formulario.h"
#include "RequisicoesTeste.h"
#include "RespostasDialogo.h"

#include "controls/ModeloConsulta.h"
#include "core/LigacaoLeitura.h"
#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/WVSPrint.h"
#include "requisitions/ui/ImprimeReqTransporte.h"
#include "requisitions/ui/WReqTrans.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

#include <functional>
#include <memory>

using namespace RequisicoesTeste;
using Formulario::Alinha;
using Formulario::Regra;
using Formulario::Texto;

namespace {

const QString Times = QStringLiteral("Times New Roman");
const FonteTexto T14N{Times, 14, true};
const FonteTexto T11{Times, 11};
const FonteTexto T12{Times, 12};
// 210 - 6 - 7 = 197, so the centred headings are expected at x = 98.5, and most rules end at this
// right edge.
constexpr double MX = 197; // A4 less the job's margins of 6 and 7 mm

// The whole form of requisition 00007, in the order it is laid out.
std::vector<Texto> textos(bool comValores)
{
    // Runs of blanks are part of the expectation. The number has four after "Nº": three belong to
    // the form and the fourth is the stored ' 00007' itself, which is why '00008' is expected with
    // three. The place is trimmed, and the blank before its comma comes from the form.
    std::vector<Texto> t = {
        {"ZOZIRI VADIDUZA ZIR IRUZOR", T14N, MX / 2, 9, Alinha::Centro},
        {"ROZORUD ERODUDAV EZU RORORU", T14N, MX / 2, 20, Alinha::Centro},
        {"TRANSPORTE DE PESSOAL", T14N, MX / 2, 30, Alinha::Centro},
        {"(a)  Câmara Municipal", T11, 15, 53},
        {"(b) Divisão Financeira ", T11, 15, 63},
        {"Nº    00007", T12, 160, 85},
        {"Requisita-se à (c)  Transportes Ilhéus", T12, 20, 105},
        {"o transporte em (d)  autocarro", T12, 10, 115},
        {"de  Ponta Delgada", T12, 10, 125},
        {"para  Ribeira Grande", T12, 120, 125},
        {"para o (e)   serviço externo", T12, 10, 135},
        {"que vai (f)   pessoal da obra", T12, 10, 145},
        {"devendo a importância do mesmo transporte ser paga pela    Câmara", T12, 10, 155},
        {"(g) São    12", T12, 20, 165},
        {"lugares de     2.ª classe", T12, 45, 165},
        {"Vila Nova , 9 de Janeiro de 2026", T12, 60, 175},
        {"(h)  chefe de divisão", T12, 60, 185},
        {"(h) motorista ", T12, 60, 195},
        {"(i) Satisfeita como se requisitou para ida e volta", T12, 20, 225},
        {"São      12", T12, 20, 235},
        {"bilhetes de    ida", T12, 45, 235},
    };
    // The stored 1234.5 appears with a point for thousands, a decimal comma and two decimals. It
    // is the last text of the form, so leaving it out shifts no other entry.
    if (comValores)
        t.push_back({"na importância de 1.234,50", T12, 10, 245});
    return t;
}

std::vector<Regra> regras(bool comValores)
{
    // Each entry is a start point, an end point and a thickness. Most rules run 2 mm below the
    // text they underline, as 107 does for the text at 105; the pair at 209 and 210 makes a double
    // line across the page.
    std::vector<Regra> r = {
        {165, 86, MX, 86, 0.1},   {50, 107, MX, 107, 0.1},  {42, 117, MX, 117, 0.1},  {15, 127, 118, 127, 0.1},
        {129, 127, MX, 127, 0.1}, {25, 137, MX, 137, 0.1},  {28, 147, MX, 147, 0.1},  {109, 157, MX, 157, 0.1},
        {32, 167, 45, 167, 0.1},  {63, 167, MX, 167, 0.1},  {60, 177, MX, 177, 0.1},  {60, 187, MX, 187, 0.1},
        {60, 197, MX, 197, 0.1},  {10, 209, MX, 209, 0.1},  {10, 210, MX, 210, 0.1},  {84, 227, MX, 227, 0.1},
        {29, 237, 43, 237, 0.1},  {64, 237, MX, 237, 0.1},
    };
    // Underlines the amount at 245, and so comes and goes with it.
    if (comValores)
        r.push_back({42, 247, 80, 247, 0.1});
    return r;
}

// Answers a question box, keeping its message and the captions of its
// buttons as they show.
std::function<int(QDialog&)> responde(int resposta, QStringList& vistos)
{
    // The list is held by reference, so it must still exist when the box opens; the answer is
    // copied.
    return [resposta, &vistos](QDialog& d) {
        // Labels are gathered before buttons, so the message precedes the captions whatever the
        // layout. Labels without text, such as one holding just an icon, are skipped.
        for (QLabel* l : d.findChildren<QLabel*>())
            if (!l->isHidden() && !l->text().isEmpty())
                vistos << l->text();
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (!b->isHidden())
                vistos << b->text();
        // The number picks the button: 1 and 2 are the choices in the order shown, 0 is
        // "&Cancelar".
        return resposta;
    };
}

class ImpressaoReqTrans : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Points at a connection that the base class hands out by reference; the fixture does not
        // own it.
        db = &criaBaseAno(2026);
        entraComo("07", "RUI");
        regionaisPortugueses();
        configura(*db, {{"CAB1", " Câmara Municipal"}, {"CAB2", "Divisão Financeira "}, {"local", " Vila Nova "}});
        // Blanks around the lettered values do not reach the page; those of
        // the number and the (h) lines do.
        Sql::executa(*db,
                     "INSERT INTO ReqTrans (Numero, C, D, Dde, Dpara, E, F, Fpela, G, Gde, Data, H1, H2, I, Isao, "
                     "Ide, Ival, Fornecedor) VALUES (' 00007', ' Transportes Ilhéus ', 'autocarro ', ' Ponta Delgada', "
                     "'Ribeira Grande', 'serviço externo', 'pessoal da obra', 'Câmara', ' 12 ', '2.ª classe', "
                     "'2026-01-09', ' chefe de divisão', 'motorista ', ' ida e volta', '12', 'ida', ?, '00000007')",
                     {montante("1234.5").paraBD()});
    }
    void TearDown() override
    {
        // The previews are collected before any is deleted, since deleting windows changes the set
        // being walked. QPointer turns null if one goes along with another, and deleting null does
        // nothing.
        QList<QPointer<WVSPrint>> previsoes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WVSPrint*>(w))
                previsoes << p;
        for (const QPointer<WVSPrint>& p : previsoes)
            delete p.data();
        LigacaoLeitura::fecha();
        BaseTeste::TearDown();
    }

    static WVSPrint* previsao()
    {
        // Null means that no preview is showing, which the tests use as proof that nothing was
        // printed. With several visible it returns the last one met, so a test should keep to one
        // at a time.
        WVSPrint* r = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
                r = p;
        return r;
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// From the window, on the screen, with values: one A4 page of the form's
// texts and rules in their order, the date in words, no page number; the
// exported PDF agrees.
TEST_F(ImpressaoReqTrans, DaJanelaComValores)
{
    RespostasDialogo respostas;
    std::unique_ptr<WReqTrans> w(WReqTrans::abre());
    ASSERT_TRUE(w);
    QStringList vistos;
    // Both answers are queued before the click, because the questions open and are answered while
    // the click is being handled.
    respostas.responde(responde(1, vistos)); // "Ecran"
    respostas.responde(responde(1, vistos)); // "Com Valores"
    w->Imprimir->click();
    EXPECT_EQ(respostas.titulos(), QStringList({"Imprimir", "Impressão"}));
    EXPECT_EQ(vistos, QStringList({"Tipo de Impressão Pretendida?", "Ecran", "Impressora", "&Cancelar",
                                   "Tipo de Requisição ?", "Com Valores", "Sem Valores", "&Cancelar"}));
    WVSPrint* p = previsao();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "Requisições de Transporte");
    EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
    const DocumentoImpressao& doc = p->VP->documento();
    ASSERT_EQ(doc.numeroPaginas(), 1);
    EXPECT_EQ(doc.pagina(1).papel, QSizeF(210, 297));
    EXPECT_TRUE(Formulario::iguais(Formulario::textos(doc, 1, Formulario::MargensJob), textos(true)));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob), regras(true)));

    const QString pdf = QDir(pasta()).filePath("transporte.pdf");
    ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
    // Without the tool the test is skipped from here on, but the page checks and the export above
    // have already run, and a failure there still counts.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    const auto palavras = Formulario::palavrasPdf(pdf, 1);
    ASSERT_TRUE(palavras);
    EXPECT_TRUE(Formulario::contemNoPdf(*palavras, textos(true), Formulario::MargensJob));
}

// Without values the page lacks the amount and its rule, and nothing else.
TEST_F(ImpressaoReqTrans, SemValores)
{
    RespostasDialogo respostas;
    // Called directly with 1, the function puts just the question about values, so this 2 is "Sem
    // Valores".
    respostas.responde(2);
    WVSPrint* p = ImprimeReqTransporte(1, " 00007");
    ASSERT_NE(p, nullptr);
    const DocumentoImpressao& doc = p->VP->documento();
    EXPECT_TRUE(Formulario::iguais(Formulario::textos(doc, 1, Formulario::MargensJob), textos(false)));
    EXPECT_TRUE(Formulario::iguais(Formulario::regras(doc, 1, Formulario::MargensJob), regras(false)));
}

// A number not stored as given says so under "ERRO"; a kind cancelled, or a
// table that cannot be read, makes no job; what the configuration holds now
// heads a reprint.
TEST_F(ImpressaoReqTrans, RecusasEConfiguracaoActual)
{
    {
        RespostasDialogo respostas;
        // The number is matched with its blanks: the row holds ' 00007', so "00007" finds nothing.
        EXPECT_EQ(ImprimeReqTransporte(1, "00007"), nullptr);
        EXPECT_EQ(respostas.textos(), QStringList{"Requisição nº 00007 não encontrada !"});
        EXPECT_EQ(respostas.titulos(), QStringList{"ERRO"});
    }
    {
        RespostasDialogo respostas;
        // Each block has its own answer queue, so the count of boxes below starts from zero.
        respostas.responde(0);
        EXPECT_EQ(ImprimeReqTransporte(1, " 00007"), nullptr);
        EXPECT_EQ(respostas.vistos(), 1);
    }
    EXPECT_EQ(previsao(), nullptr);

    Sql::executa(*db, "UPDATE configura SET CAB1 = 'Junta', local = 'Horta'");
    {
        RespostasDialogo respostas;
        respostas.responde(1);
        WVSPrint* p = ImprimeReqTransporte(1, " 00007");
        ASSERT_NE(p, nullptr);
        // Keeps the band from the first heading line at 53 down to the date at 175, the two places
        // where the configuration shows.
        const auto t = Formulario::entre(Formulario::textos(p->VP->documento(), 1, Formulario::MargensJob), 50, 175);
        EXPECT_TRUE(Formulario::contem(t, {{"(a) Junta", T11, 15, 53}, {"Horta , 9 de Janeiro de 2026", T12, 60, 175}}));
    }

    // Comes last because nothing after it could read a requisition; the one box expected below
    // appears with no answer queued.
    administra("DROP TABLE ReqTrans");
    RespostasDialogo respostas;
    EXPECT_EQ(ImprimeReqTransporte(1, " 00007"), nullptr);
    EXPECT_EQ(respostas.vistos(), 1);
}

// The button prints the list's current requisition, also while the entry
// shows a new one; with an empty list it asks nothing and prints nothing.
TEST_F(ImpressaoReqTrans, BotaoImprimeOActualDaLista)
{
    Sql::executa(*db, "INSERT INTO ReqTrans (Numero, C, Data) VALUES ('00008', 'Barcos', '2026-02-01')");
    RespostasDialogo respostas;
    std::unique_ptr<WReqTrans> w(WReqTrans::abre());
    ASSERT_TRUE(w);
    // Row 1 is the second in the list, the '00008' just added.
    w->DBGrid1->setCurrentIndex(w->DGridTable->index(1, 0));
    w->novo->click();
    respostas.responde(1);
    respostas.responde(2);
    w->Imprimir->click();
    WVSPrint* p = previsao();
    ASSERT_NE(p, nullptr);
    const auto t = Formulario::textos(p->VP->documento(), 1, Formulario::MargensJob);
    EXPECT_TRUE(Formulario::contem(t, {{"Nº   00008", T12, 160, 85}}));
    // Removed so that the later checks for no preview cannot find this one.
    delete p;

    // "&Cancelar" of the first question: nothing.
    respostas.responde(0);
    w->Imprimir->click();
    // The count runs over the whole test: two questions from the first print and one cancelled
    // here.
    EXPECT_EQ(respostas.vistos(), 3);
    EXPECT_EQ(previsao(), nullptr);

    // Leaves the new entry before the rows are deleted directly in the database; the list must
    // then be reloaded to become empty.
    w->Cancelar->click();
    Sql::executa(*db, "DELETE FROM ReqTrans");
    w->carregaLista();
    w->Imprimir->click();
    // Still 3, so the click on an empty list opened no box.
    EXPECT_EQ(respostas.vistos(), 3);
    EXPECT_EQ(previsao(), nullptr);
}
