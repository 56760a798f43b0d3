#include "AjudaMovimentosPlano.h"
#include "Formulario.h"

#include "controls/Edatas.h"
#include "printing/CriterioListagem.h"
#include "planlistings/CativosEmAberto.h"
#include "planlistings/ui/wliscat.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

using namespace FontesPlano;
constexpr double MX = 197;

class ListagemCativos : public MovimentosPlanoTeste {
protected:
    // An open commitment of `centimos` on the date, of heading H, CC1 and
    // supplier 00000001 unless the line says otherwise: a requisition, or
    // the line's type and nature.
    qint64 cativo(int centimos, const QString& data, Linha l = {}, bool requisicao = true)
    {
        l.situacao = "C";
        if (requisicao) {
            l.natureza = "R";
            l.tipo = "RE";
        }
        if (l.fornecedor.isNull())
            l.fornecedor = "00000001";
        l.valor = centimos;
        l.data = data;
        return linha(l);
    }
    std::unique_ptr<wliscat> janela()
    {
        std::unique_ptr<wliscat> w(wliscat::abre());
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
};

} // namespace

// Every commitment in situation "C" of the window, both days included, by
// date and then as stored, manual and requisition alike; a requisition
// given in part to an invoice is out, a manual commitment sharing its
// number is not. Each code criterion takes the whole code, trimmed and
// without regard to case; a Null amount is 0.
TEST_F(ListagemCativos, CativosDoPeriodoPorCriterio)
{
    cativo(1, "2026-06-30");
    cativo(2, "2026-01-01", {.numero = "R2"});
    cativo(3, "2026-01-01", {.numero = "R9"}, false); // a manual commitment
    cativo(4, "2026-03-01", {.numero = "R4"});
    liga("R4");
    cativo(5, "2026-03-01", {.tipo = "CM", .numero = "R4"}, false);
    cativo(6, "2025-12-31");
    cativo(7, "2026-07-01");
    for (const char* s : {"A", "T", "P", "c"})
        linha({.situacao = s, .data = "2026-02-01"});
    cativo(8, "2026-02-01", {.rubrica = "01.01", .centro = " cc1 ", .fornecedor = "00000002"});
    cativo(9, "2026-02-01", {.rubrica = " 01.01.01.010101.a", .centro = "CC2"});
    const qint64 nulo = cativo(0, "2026-02-02");
    Sql::executa(*db, "UPDATE movfor SET valor = NULL WHERE record = ?", {nulo});

    struct Caso {
        const char* nome;
        ::CativosEmAberto::Criterios criterios;
        std::vector<int> valores; // cents, in the listed order
    };
    const QString de = "2026-01-01", ate = "2026-06-30";
    const Caso casos[] = {
        {"todos", {{}, {}, {}, de, ate}, {2, 3, 8, 9, 0, 5, 1}},
        {"rubrica intermédia", {"01.01", {}, {}, de, ate}, {8}},
        {"rubrica sem caso", {"01.01.01.010101.a ", {}, {}, de, ate}, {2, 3, 9, 0, 5, 1}},
        {"centro", {{}, "cc1", {}, de, ate}, {2, 3, 8, 0, 5, 1}},
        {"fornecedor", {{}, {}, " 00000002", de, ate}, {8}},
        {"todos os criterios", {H, "CC2", "00000001", de, ate}, {9}},
        {"um dia", {{}, {}, {}, "2026-03-01", "2026-03-01"}, {5}},
        {"periodo invertido", {{}, {}, {}, ate, de}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<Montante> vistos;
        for (const auto& k : ::CativosEmAberto::cativos(*db, c.criterios))
            vistos.push_back(k.valor);
        std::vector<Montante> esperados;
        for (int v : c.valores)
            esperados.push_back(Montante::deCentimos(v));
        EXPECT_EQ(vistos, esperados);
    }
    const auto um = ::CativosEmAberto::cativos(*db, {"01.01", {}, {}, de, ate});
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um[0].data, "2026-02-01");
    EXPECT_EQ(um[0].centroCusto, " cc1 ");
    EXPECT_EQ(um[0].fornecedor, "00000002");
    EXPECT_EQ(um[0].tipo + " " + um[0].numero, "RE 0001");
}

// 55 commitments: 54 on the first page from y 63 every 4 mm, the carried
// total 2 mm under the line that did not fit; the last on the second page
// with the totals line. The prompt's title has its capital C, the document
// the window's caption; a commitment entered after the window opened is in
// the next print.
TEST_F(ListagemCativos, ImpressaoComTransporteETotais)
{
    fornecedor("00000001", "Papelaria Central");
    for (int i = 0; i < 55; ++i)
        cativo(100, QDate(2026, 1, 1).addDays(i).toString("yyyy-MM-dd"), {.numero = QString("R%1").arg(i)});
    auto w = janela();
    w->txtDataFinal->setConteudoAMD("2026-06-30");

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*w, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList{"Listagem de Cativos"});
    EXPECT_EQ(doc->nome, "Listagem de cativos");
    ASSERT_EQ(doc->numeroPaginas(), 2);

    const double meio = MX / 2;
    const std::vector<Texto> cabecalho = {
        {Entidade, Arial14, meio, 10, Alinha::Centro},
        {"ZOZIRI VADIDUZA ZIR IRUZOR", Arial14, meio, 20, Alinha::Centro},
        {"Listagem de cativos", Arial14, meio, 25, Alinha::Centro},
        {"Rúbrica.......: *", Courier10, 0, 35},
        {"Centro Custo..: *", Courier10, 0, 40},
        {"Data Inicial....: 01-01-2026", Courier10, 80, 35},
        {"Data Final......: 30-06-2026", Courier10, 80, 40},
        {"Fornecedor....: *", Courier10, 0, 45},
        {"Data", Tnr10N, 0, 55},
        {"Rúbrica", Tnr10N, 30, 55},
        {"C.Custo", Tnr10N, 73, 55},
        {"Fornecedor", Tnr10N, 91, 55},
        {"Documento", Tnr10N, 120, 55},
        {"Valor", Tnr10N, MX, 55, Alinha::Direita},
    };
    const auto linha = [](const QString& data, const QString& documento, double y) {
        return std::vector<Texto>{{data, Tnr10, 0, y},          {H, Tnr10, 30, y},
                                  {"CC1", Tnr10, 73, y},        {"00000001", Tnr10, 91, y},
                                  {documento, Tnr10, 120, y},   {"1,00", Tnr10, MX, y, Alinha::Direita}};
    };
    std::vector<Texto> topo = cabecalho;
    for (const Texto& t : linha("01-01-2026", "RE R0", 63))
        topo.push_back(t);
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 0, 63.5), topo));
    std::vector<Texto> pe = linha("23-02-2026", "RE R53", 275);
    pe.insert(pe.end(), {{"Transporte..................:", Tnr10N, 83, 281},
                         {"54,00", Tnr10N, MX, 281, Alinha::Direita}});
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 1), 272, 282), pe));
    std::vector<Texto> segunda = cabecalho;
    for (const Texto& t : linha("24-02-2026", "RE R54", 63))
        segunda.push_back(t);
    segunda.insert(segunda.end(), {{"Totais......................:", Tnr10N, 83, 69},
                                   {"55,00", Tnr10N, MX, 69, Alinha::Direita}});
    EXPECT_TRUE(Formulario::iguais(Formulario::entre(textos(*doc, 2), 0, 280), segunda));
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(doc->textos(p).filter("Processado por Computador").size(), 1);

    cativo(-250, "2026-06-30", {}, false);
    RespostasDialogo outra;
    doc = imprime(*w, outra);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->textos(2).contains("-2,50"));
    EXPECT_TRUE(doc->textos(2).contains("FT 0001"));
    EXPECT_TRUE(doc->textos(2).contains("52,50"));
}

// Nothing to list: one page with the header, a zero total and the footer,
// and the criteria as typed in the header.
TEST_F(ListagemCativos, NadaParaListar)
{
    rubrica(H, "Material", "M");
    cativo(100, "2026-02-01");
    auto w = janela();
    w->Rubrica->chkTodos->setChecked(false);
    w->Rubrica->Codigo->setText(H);
    w->txtDataInicial->setConteudoAMD("2026-03-01");
    w->txtDataFinal->setConteudoAMD("2026-03-31");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*w, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Rúbrica.......: " + H, Courier10, 0, 35},
                                                     {"Totais......................:", Tnr10N, 83, 65},
                                                     {"0,00", Tnr10N, MX, 65, Alinha::Direita}}));
    EXPECT_EQ(Formulario::entre(textos(*doc, 1), 58, 64).size(), 0u);
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
}

// The checks before the prompt, in their order, each with its field; the
// zeros of an empty supplier are no supplier.
TEST_F(ListagemCativos, Verificacoes)
{
    verifica<wliscat>({
        {"rubrica",
         [](wliscat& w) {
             w.Rubrica->chkTodos->setChecked(false);
             w.Fornecedor->chkTodos->setChecked(false);
         },
         "Rúbrica não definida...!", [](wliscat& w) { return w.Rubrica->Codigo; }},
        {"centro", [](wliscat& w) { w.CentroCusto->chkTodos->setChecked(false); }, "Centro de custo não definido...!",
         [](wliscat& w) { return w.CentroCusto->Codigo; }},
        {"fornecedor", [](wliscat& w) { w.Fornecedor->chkTodos->setChecked(false); }, "Fornecedor não definido...!",
         [](wliscat& w) { return w.Fornecedor->Codigo; }},
        {"fornecedor zero",
         [](wliscat& w) {
             w.Fornecedor->chkTodos->setChecked(false);
             w.Fornecedor->Codigo->setText("00000000");
         },
         "Fornecedor não definido...!", [](wliscat& w) { return w.Fornecedor->Codigo; }},
        {"data inicial", [](wliscat& w) { w.txtDataInicial->setConteudo(""); }, "Data Inicial Não definida...!",
         [](wliscat& w) { return w.txtDataInicial->txtData; }},
        {"data final", [](wliscat& w) { w.txtDataFinal->setConteudo(""); }, "Data Final Não definida...!",
         [](wliscat& w) { return w.txtDataFinal->txtData; }},
    });
}

// The window opens on "&Todas"; a supplier typed is padded with zeros to
// eight and sought, its name shown, or "Fornecedor Inexistente !" with the
// focus back; a date that is not one sends the focus to the initial date,
// from either date.
TEST_F(ListagemCativos, CamposDaJanela)
{
    fornecedor("00000012", "Papelaria Central");
    auto w = janela();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->Rubrica->chkTodos);

    CriterioListagem* f = w->Fornecedor;
    f->chkTodos->click();
    const auto sai = [&w](QWidget* campo) {
        campo->setFocus();
        QApplication::processEvents();
        w->cmdImprimir->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    const std::tuple<QString, QString, QString, QString> casos[] = {
        {" 12", "00000012", "Papelaria Central", ""},
        {"9", "00000009", "", "Fornecedor Inexistente !"},
    };
    for (const auto& [escrito, fica, nome, mensagem] : casos) {
        SCOPED_TRACE(escrito.toStdString());
        f->Codigo->setText(escrito);
        RespostasDialogo r;
        sai(f->Codigo);
        EXPECT_EQ(f->Codigo->text(), fica);
        EXPECT_EQ(f->Descricao->text(), nome);
        EXPECT_EQ(r.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        EXPECT_EQ(f->Codigo->hasFocus(), !mensagem.isEmpty());
    }
    f->Codigo->clear();

    for (Edatas* data : {w->txtDataInicial, w->txtDataFinal}) {
        SCOPED_TRACE(data->objectName().toStdString());
        RespostasDialogo r;
        data->setFocus();
        QApplication::processEvents();
        data->txtData->setText("31-02-2026");
        w->cmdImprimir->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(r.textos(), QStringList{"Data Inválida ! "});
        EXPECT_TRUE(w->txtDataInicial->txtData->hasFocus());
    }
}

// A read that fails is shown after the prompt, and nothing is printed.
TEST_F(ListagemCativos, FalhaDaLeituraNadaImprime)
{
    cativo(100, "2026-02-01");
    auto w = janela();
    administra("DROP TABLE ligacao");
    RespostasDialogo r;
    EXPECT_EQ(imprime(*w, r), nullptr);
    ASSERT_EQ(r.vistos(), 2);
    EXPECT_EQ(r.titulos().front(), "Listagem de Cativos");
}
