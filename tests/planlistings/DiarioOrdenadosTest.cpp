/*
 * Checks the day book of salary postings at three levels: the rows the query returns, the pages
 * the window prints, and the messages that stop a print. Postings are stored through one helper
 * that fixes their nature and type, then read back either straight from the query or through the
 * window's print and its preview. The print test builds on its own first result: it adds a
 * posting, closes the previews and prints again from the same window, so its steps depend on their
 * order.
 */
#include "AjudaMovimentosPlano.h"
#include "Formulario.h"

#include "controls/Alert.h"
#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "planlistings/DiarioOrdenados.h"
#include "planlistings/ui/wlisord.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

using namespace FontesPlano;
// Right edge of the amounts, which are aligned to it; half of it is the centre of the title lines.
constexpr double MX = 197;

class ListagemOrdenados : public MovimentosPlanoTeste {
protected:
    // A salary posting of `centimos` on the date, of heading H and CC1
    // unless the line says otherwise.
    qint64 lancamento(int centimos, const QString& data, Linha l = {})
    {
        // Set after the caller's line is taken, so a nature, type, amount or date given in `l` is
        // overwritten; heading, centre and sheet number pass through.
        l.natureza = "O";
        l.tipo = "OR";
        l.valor = centimos;
        l.data = data;
        return linha(l);
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
};

} // namespace

// Only salary postings of the dates, both days included, by date and then as
// stored; a heading is its whole code (trimmed, any case), a cost centre its
// trimmed code in any case; a Null sheet is none, blanks stay blanks.
TEST_F(ListagemOrdenados, LancamentosDoPeriodoRubricaECentro)
{
    // Amounts of 1 to 9 cents double as the rows' identities in the expected lists. This one is
    // stored first but dated on the last day, so it must be listed last.
    lancamento(1, "2026-06-30");
    lancamento(2, "2026-01-01", {.folhanum = "0000000001"});
    lancamento(3, "2026-07-01");
    lancamento(4, "2025-12-31");
    // Inside the dates but of natures F and R, so these two must not show up in any case below.
    linha({.natureza = "F", .data = "2026-02-01"});
    linha({.situacao = "C", .natureza = "R", .tipo = "RE", .data = "2026-02-01"});
    // One letter longer than H: a comparison by prefix would let it into the "rubrica" case, where
    // 5 is missing.
    lancamento(5, "2026-01-01", {.rubrica = "01.01.01.010101.AB"});
    lancamento(6, "2026-03-01", {.rubrica = " 01.01.01.010101.a", .centro = " cc1 "});
    lancamento(7, "2026-03-01", {.centro = "CC2", .folhanum = "          "});
    lancamento(8, "2026-03-01", {.centro = {}});
    lancamento(-9, "2026-04-01");

    struct Caso {
        const char* nome;
        QString rubrica;
        QString centro;
        std::vector<int> valores; // cents, in the listed order
    };
    // Filtering by "cc1" keeps 6, stored as " cc1 ", and drops 7, which is of CC2, and 8, whose
    // centre is Null.
    const Caso casos[] = {
        {"todos", {}, {}, {2, 5, 6, 7, 8, -9, 1}},
        {"rubrica", " 01.01.01.010101.a ", {}, {2, 6, 7, 8, -9, 1}},
        {"centro", {}, "cc1", {2, 5, 6, -9, 1}},
        {"ambos", H, "CC2", {7}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = ::DiarioOrdenados::lancamentos(*db, {c.rubrica, c.centro, "2026-01-01", "2026-06-30"});
        std::vector<Montante> vistos;
        // A posting without an amount would compare as zero here instead of stopping the test.
        for (const auto& l : r)
            vistos.push_back(l.valor.value_or(Montante()));
        std::vector<Montante> esperados;
        for (int v : c.valores)
            esperados.push_back(Montante::deCentimos(v));
        EXPECT_EQ(vistos, esperados);
    }
    const auto r = ::DiarioOrdenados::lancamentos(*db, {H, "CC2", "2026-01-01", "2026-06-30"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].folha, "          ");
    // A period of one day, with the same date at both ends, still finds that day's two postings,
    // in the order they were stored.
    const auto primeiro = ::DiarioOrdenados::lancamentos(*db, {{}, {}, "2026-01-01", "2026-01-01"});
    ASSERT_EQ(primeiro.size(), 2u);
    EXPECT_EQ(primeiro[0].folha, "0000000001");
    EXPECT_EQ(primeiro[1].folha, std::nullopt);
}

// 56 postings: 55 on the first page from y 63 every 4 mm, the carried total
// at its foot; the last on the second page with the totals line under it.
// The prompt has its own title and answers, the document the window's
// caption; a posting added after the window opened is in the next print.
TEST_F(ListagemOrdenados, ImpressaoComTransporteETotais)
{
    // Consecutive days from 1 January: the 55th posting falls on 24 February and the 56th on 25
    // February, the dates expected at the page break.
    for (int i = 0; i < 56; ++i)
        lancamento(100, QDate(2026, 1, 1).addDays(i).toString("yyyy-MM-dd"));
    std::unique_ptr<wlisord> janela(wlisord::abre());
    ASSERT_NE(janela, nullptr);
    // The first date stays as the window opened with it, which the printed heading expects to be
    // 01-01-2026. The last date has to reach 30 June for the posting added further down.
    janela->txtDataFinal->setConteudoAMD("2026-06-30");

    RespostasDialogo r;
    QStringList opcoes;
    // Set up before imprime(), which raises the prompt. The captions are read while the dialog
    // exists, and the answer 1 leads to the preview fetched below.
    r.responde([&opcoes](QDialog& d) {
        for (const char* nome : {"Command1", "Command2"})
            opcoes << d.findChild<QPushButton*>(QString::fromLatin1(nome))->text();
        return 1;
    });
    ASSERT_TRUE(janela->imprime());
    const DocumentoImpressao* doc = previsao();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Diário de Movimentos de Ordenados"});
    EXPECT_EQ(opcoes, QStringList({"Ecran", "Impressora"}));
    EXPECT_EQ(doc->nome, "Listagem de Lançamentos de Ordenados");
    ASSERT_EQ(doc->numeroPaginas(), 2);

    const double meio = MX / 2;
    // Expected on both pages alike; "*" stands where no heading or centre was chosen.
    const std::vector<Texto> cabecalho = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Diário de Movimento de Ordenados", Arial14, meio, 25, Alinha::Centro},
        {"Rúbrica.......: *", Courier10, 0, 35},
        {"Centro Custo..: *", Courier10, 0, 40},
        {"Data Inicial....: 01-01-2026", Courier10, 80, 35},
        {"Data Final......: 30-06-2026", Courier10, 80, 40},
        {"Data", Tnr10N, 0, 55},
        {"Rúbrica", Tnr10N, 30, 55},
        {"C.Custo", Tnr10N, 80, 55},
        {"Nº Folha Proc.", Tnr10N, 105, 55},
        {"Valor", Tnr10N, MX, 55, Alinha::Direita},
    };
    std::vector<Texto> topo = cabecalho;
    topo.insert(topo.end(), {{"01-01-2026", Tnr10, 0, 63},
                             {H, Tnr10, 30, 63},
                             {"CC1", Tnr10, 80, 63},
                             {"Não Proce.", Tnr10, 105, 63},
                             {"1,00", Tnr10, MX, 63, Alinha::Direita}});
    // Cut at 63.5 to keep the first row, at 63, and leave out the second, at 67.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 63.5), topo));
    // The 55th row sits at 63 + 54 * 4 = 279. Starting at 276 leaves out the row before it, at
    // 275; the carried total is 55 postings of 1,00.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 276, 285.5),
                                   {{"24-02-2026", Tnr10, 0, 279},
                                    {H, Tnr10, 30, 279},
                                    {"CC1", Tnr10, 80, 279},
                                    {"Não Proce.", Tnr10, 105, 279},
                                    {"1,00", Tnr10, MX, 279, Alinha::Direita},
                                    {"Transporte..................:", Tnr10N, 83, 285},
                                    {"55,00", Tnr10N, MX, 285, Alinha::Direita}}));
    std::vector<Texto> segunda = cabecalho;
    segunda.insert(segunda.end(), {{"25-02-2026", Tnr10, 0, 63},
                                   {H, Tnr10, 30, 63},
                                   {"CC1", Tnr10, 80, 63},
                                   {"Não Proce.", Tnr10, 105, 63},
                                   {"1,00", Tnr10, MX, 63, Alinha::Direita},
                                   {"Totais......................:", Tnr10N, 83, 69},
                                   {"56,00", Tnr10N, MX, 69, Alinha::Direita}});
    // Stops at 284, short of the page foot, whose text is looked for on both pages just below.
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 2), 0, 284), segunda));
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(doc->textos(p).filter("Processado por Computador").size(), 1);

    // Dated on the last day, so it follows the others onto page 2 and brings the total to 56,00 -
    // 2,50 = 53,50.
    lancamento(-250, "2026-06-30");
    // The first preview is closed so that previsao() gives the second print; `doc` belongs to the
    // first and is not used from here on.
    fechaPrevisoes();
    RespostasDialogo outra;
    outra.responde(1);
    ASSERT_TRUE(janela->imprime());
    ASSERT_NE(previsao(), nullptr);
    EXPECT_TRUE(previsao()->textos(2).contains("-2,50"));
    EXPECT_TRUE(previsao()->textos(2).contains("53,50"));
}

// The checks before the prompt, in their order, each with its field.
TEST_F(ListagemOrdenados, Verificacoes)
{
    // Each entry gives a name, the change that spoils the window, the message expected and the
    // field that goes with it. The first unticks both boxes, so it also shows that the heading is
    // checked before the centre.
    verifica<wlisord>({
        {"rubrica",
         [](wlisord& w) {
             w.Rubrica->chkTodos->setChecked(false);
             w.CentroCusto->chkTodos->setChecked(false);
         },
         "Rúbrica não definida...!", [](wlisord& w) { return w.Rubrica->Codigo; }},
        {"centro", [](wlisord& w) { w.CentroCusto->chkTodos->setChecked(false); }, "Centro de custo não definido...!",
         [](wlisord& w) { return w.CentroCusto->Codigo; }},
        {"data inicial", [](wlisord& w) { w.txtDataInicial->setConteudo(""); }, "Data Inicial Não definida...!",
         [](wlisord& w) { return w.txtDataInicial->txtData; }},
        {"data final", [](wlisord& w) { w.txtDataFinal->setConteudo(""); }, "Data Final Não definida...!",
         [](wlisord& w) { return w.txtDataFinal->txtData; }},
    });
}
