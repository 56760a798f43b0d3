/*
 * Exercises the supplier listing and the chart-of-accounts listing from database rows to finished
 * pages. The fixture opens a year database and signs a user in; a test then inserts rows, sets
 * controls on a listing window, queues dialog answers and prints. The page texts of the resulting
 * preview are compared with tables of expected text, position and font. The supplier filters are
 * also checked directly on the computed result, without a window. Other tests cover the warnings,
 * cancelled prints, page breaks, menu entries and keyboard focus.
 */
#include "BaseTeste.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/EDiv.h"
#include "shell/Janelas.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "masterfiles/ListagemFornecedores.h"
#include "masterfiles/ListagemPlano.h"
#include "masterfiles/ui/WSELAFOR.h"
#include "masterfiles/ui/WSELAPLANO.h"
#include "printing/CriterioListagem.h"
#include "printing/ControloImpressao.h"
#include "printing/DocumentoImpressao.h"
#include "printing/WVSPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

const QString Entidade = QStringLiteral("Junta de Freguesia de Vila Nova");
constexpr double MY = 297;
// About 5.996. It is subtracted from the left edge of each box, so the tables can give x as round
// numbers counted from the margin.
constexpr double Margem = 340 / 56.7;

// A text as the page holds it: y the bottom of its line, x from the margin.
struct Texto {
    QString texto;
    double y;
    double x;
    // Table rows that stop after x expect size 10, not bold; rows for other fonts must give the
    // size before the bold flag.
    double tamanho = 10;
    bool negrito = false;
};

// Words a drawn text for failure messages in the same terms as Texto, with the bottom of the box
// and x less the margin, so a reported value can be compared directly with a table row.
std::string descreve(const TextoItem& t)
{
    return QStringLiteral("\"%1\" y %2 x %3 %4%5")
        .arg(t.texto)
        .arg(t.caixa.bottom())
        .arg(t.caixa.left() - Margem)
        .arg(t.fonte.tamanho)
        .arg(t.fonte.negrito ? " negrito" : "")
        .toStdString();
}

// The texts of a page from y `de` to `ate`, in the order drawn, against a table.
void verifica(const DocumentoImpressao& doc, int pagina, double de, double ate, const std::vector<Texto>& esperados)
{
    std::vector<TextoItem> vistos;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* t = std::get_if<TextoItem>(&item); t && t->caixa.bottom() >= de && t->caixa.bottom() <= ate)
            vistos.push_back(*t);
    // The loop below indexes both lists together, so unequal sizes must stop here. A failed ASSERT
    // leaves only this helper; the calling test goes on to its next statement.
    ASSERT_EQ(vistos.size(), esperados.size()) << "página " << pagina << ", primeiro: "
                                               << (vistos.empty() ? std::string() : descreve(vistos.front()));
    for (std::size_t i = 0; i < vistos.size(); ++i) {
        const TextoItem& t = vistos[i];
        const Texto& e = esperados[i];
        // Positions allow 0.01 of rounding, needed because the margin is not a round number. Text,
        // font name, size and weight must match exactly.
        EXPECT_TRUE(t.texto == e.texto && std::abs(t.caixa.bottom() - e.y) < 0.01 &&
                    std::abs(t.caixa.left() - Margem - e.x) < 0.01 && t.fonte.nome == u"Times New Roman" &&
                    t.fonte.tamanho == e.tamanho && t.fonte.negrito == e.negrito)
            << descreve(t) << ", esperado \"" << e.texto.toStdString() << "\" y " << e.y << " x " << e.x;
    }
}

class ListagensFicheiros : public BaseTeste {
protected:
    // The base set-up comes first, then the database that the insert helpers write to. ConfTitulo
    // is set for each test because the printed header opens with it.
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("01", "ANA");
        ConfTitulo = Entidade;
    }
    void TearDown() override
    {
        fechaPrevisoes();
        // Carries out pending deleteLater calls now, before the base class takes down what the
        // widgets may still use; no event loop is running here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }
    void fechaPrevisoes()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
                p->close();
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    // Inserts one supplier. An omitted argument is bound as NULL, which the filters treat
    // differently from an empty string, so pass "" only when that is meant. The NIB is stored with
    // spaces around it, so the printed "NIB : 0035" also shows that it gets trimmed.
    void fornecedor(const QString& codigo, const QVariant& nome, const QVariant& familia, int interno = 0,
                    const QVariant& banco = QVariant(), const QVariant& postal = QVariant(),
                    const QVariant& situacao = QVariant())
    {
        insere("INSERT INTO fornecedor (CODIGO, NOME, FAMILIA, INTERNO, BANCO, CodPost, SITUACAO, CONTRIBUINTE, "
               "TELEFONE, FAX, NIB) VALUES (?, ?, ?, ?, ?, ?, ?, '123456789', '291000000', '291000001', ' 0035 ')",
               {codigo, nome, familia, interno, banco, postal, situacao});
    }
    // Prints with the answers given; the document previewed, or null.
    const DocumentoImpressao* imprime(JanelaListagem& janela, std::initializer_list<int> respostas,
                                      RespostasDialogo& r)
    {
        // An earlier preview left open could be the one found by the search below, and the test
        // would then check an old document.
        fechaPrevisoes();
        for (int resposta : respostas)
            r.responde(resposta);
        if (!janela.imprime())
            return nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
                return &p->VP->documento();
        return nullptr;
    }

    QSqlDatabase* db = nullptr;
};

// The filters over a small file: the suppliers listed under each family.
TEST_F(ListagensFicheiros, FiltrosDosFornecedores)
{
    using namespace ListagemFornecedores;
    // Families go in as 002 then 001, while the expected lists start with 001, so the result
    // cannot merely follow insertion order.
    insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('002', 'Serviços'), ('001', 'Material')");
    fornecedor("00000001", "Zeta", "001", 1, "CGD", "9000-001", "A");
    fornecedor("00000002", "Alfa", "002", 0, "bcp", QVariant(), "");
    // A supplier with no family is listed under every family, which is why 00000003 turns up in
    // both groups of most cases.
    fornecedor("00000003", "Meio", QVariant(), 0, QVariant(), "9000-001", QVariant());
    // Its family 009 is not in the table, so this supplier appears in none of the expected lists.
    fornecedor("00000004", "Órfão", "009", 0);
    // The spaces around the family and the bank check that stored values are trimmed: this row
    // still falls under 001 and still matches the bank CGD.
    fornecedor("00000005", "Beta", " 001 ", 0, " CGD ", "9000-002", "A");

    struct Caso {
        const char* nome;
        Filtro filtro;
        QStringList esperado; // family code: supplier codes
    };
    // Starts from the default filter and applies the given change, so each case spells out only
    // what differs from a full listing by name.
    const auto com = [](auto muda) {
        Filtro f;
        muda(f);
        return f;
    };
    // A NULL field passes a filter on bank, postal code or situation. With bank "CGD ", family 002
    // loses 00000002, whose bank is bcp, but keeps 00000003, which has none. A family left without
    // suppliers stays in the result, as "002: " in the internal case. An empty situation is a real
    // criterion: it drops 00000001 and 00000005, which have "A".
    const Caso casos[] = {
        {"tudo por nome", Filtro(), {"001: 00000005 00000003 00000001", "002: 00000002 00000003"}},
        {"por código", com([](Filtro& f) { f.numerica = true; }),
         {"001: 00000001 00000003 00000005", "002: 00000002 00000003"}},
        {"uma família", com([](Filtro& f) { f.todasFamilias = false; f.familia = " 002"; }),
         {"002: 00000002 00000003"}},
        {"família inexistente", com([](Filtro& f) { f.todasFamilias = false; f.familia = "7"; }), {}},
        {"internos", com([](Filtro& f) { f.tipo = Tipo::Interno; }), {"001: 00000001", "002: "}},
        {"externos", com([](Filtro& f) { f.tipo = Tipo::Externo; }),
         {"001: 00000005 00000003", "002: 00000002 00000003"}},
        {"banco aparado, Null passa", com([](Filtro& f) { f.banco = "CGD "; }),
         {"001: 00000005 00000003 00000001", "002: 00000003"}},
        {"maiúsculas contam", com([](Filtro& f) { f.banco = "BCP"; }), {"001: 00000003", "002: 00000003"}},
        {"postal", com([](Filtro& f) { f.codPostal = "9000-001"; }),
         {"001: 00000003 00000001", "002: 00000002 00000003"}},
        {"situação vazia", com([](Filtro& f) { f.situacao = ""; }), {"001: 00000003", "002: 00000002 00000003"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = calcula(*db, c.filtro);
        // The flag tells of an empty supplier table, not of an empty selection: it stays false
        // even for family "7", where no family is returned.
        EXPECT_FALSE(r.semFornecedores);
        QStringList visto;
        for (const Familia& f : r.familias) {
            QStringList codigos;
            for (const Fornecedor& s : f.fornecedores)
                codigos << s.codigo;
            visto << f.codigo + ": " + codigos.join(' ');
            // Family headings are asked for only when all families are listed.
            EXPECT_EQ(f.cabecalho, c.filtro.todasFamilias);
        }
        EXPECT_EQ(visto, c.esperado);
    }
    insere("DELETE FROM fornecedor");
    EXPECT_TRUE(calcula(*db, Filtro()).semFornecedores);
}

// With the start values and the criteria in the header: the header, the
// family headings and the two-line blocks at their places and fonts.
TEST_F(ListagensFicheiros, DocumentoDosFornecedores)
{
    insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Material'), ('002', NULL)");
    fornecedor("00000001", "Papelaria Central", "001", 1, "CGD");
    // Leaves out name, bank and contacts, to show what a row with missing values prints: runs of
    // blanks of fixed length, 50 for the name and 12 for the contacts.
    insere("INSERT INTO fornecedor (CODIGO, FAMILIA, INTERNO) VALUES ('00000002', '002', 0)");
    WSELAFOR janela;
    RespostasDialogo r;
    // The first answer accepts the print; the second chooses the header: 1 prints the criteria, 2
    // leaves them out, 0 cancels.
    const DocumentoImpressao* doc = imprime(janela, {1, 1}, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), (QStringList {"Impressão", "Descriminação do Cabeçalho"}));
    ASSERT_EQ(doc->numeroPaginas(), 1);
    // The criteria take two rows, at 23 and 28, in columns at 0, 65 and 132. They push the column
    // titles down to 40; without them the titles stand at 28.
    verifica(*doc, 1, 0, 40,
             {{Entidade, 8, 0, 16, true},
              {"Listagem de Fornecedores", 15, 0, 12},
              {"Familia [ Todas ]", 23, 0},
              {"Situação [ Todas ]", 23, 65},
              {"Cod.Postal [ Todos ]", 23, 132},
              {"Banco [ Todos ]", 28, 0},
              {"Interno [ Todos ]", 28, 65},
              {"Ordenação [ Alf. ]", 28, 132},
              {"Código", 40, 0, 10, true},
              {"Nome", 40, 27, 10, true},
              {"I", 40, 137, 10, true},
              {"Contribuinte", 40, 144, 10, true},
              {"Telefone/Fax", 40, 169, 10, true}});
    const QString blancos50(50, ' ');
    // The body starts 5 below the titles, at 45. A family heading goes 5 further down, at 50, and
    // its first supplier 8 below that, at 58, with a second line at 63. The next block would start
    // at 58 + 13 = 71, so the second heading falls at 76 and its supplier at 84.
    verifica(*doc, 1, 41, MY - 13,
             {{"* 001 - ", 50, 25, 12, true},
              {"Material", 50, 50, 12, true},
              {"00000001", 58, 0, 10, true},
              {"Papelaria Central", 58, 27, 10, true},
              {"S", 58, 137, 8},
              {"123456789", 58, 144, 8},
              {"291000000", 58, 169, 8},
              {"NIB : 0035 ( CGD )", 63, 27, 8},
              {"291000001", 63, 169, 8},
              {"* 002 - ", 76, 25, 12, true},
              {QString(30, ' '), 76, 50, 12, true},
              {"00000002", 84, 0, 10, true},
              {blancos50, 84, 27, 10, true},
              {"N", 84, 137, 8},
              {QString(12, ' '), 84, 144, 8},
              {QString(12, ' '), 84, 169, 8},
              {"NIB :  (       )", 89, 27, 8},
              {QString(12, ' '), 89, 169, 8}});
    const QStringList textos = doc->textos(1);
    // The page number and the processing note lie outside both bands checked above, so they are
    // looked up by text alone.
    EXPECT_TRUE(textos.contains("Página: 1 / 1"));
    EXPECT_EQ(textos.filter("Processado por Computador").size(), 1);

    // "&Não": no criteria, the rule at 22, the body from 33; the chosen
    // filters narrow it; without the subdivision no headings.
    janela.OrdNum->click();
    janela.SubDivFam->setChecked(false);
    janela.Bancos->chkTodos->setChecked(false);
    janela.Bancos->Codigo->setText("CGD");
    RespostasDialogo r2;
    doc = imprime(janela, {1, 2}, r2);
    ASSERT_NE(doc, nullptr);
    verifica(*doc, 1, 20, 30, {{"Código", 28, 0, 10, true}, {"Nome", 28, 27, 10, true}, {"I", 28, 137, 10, true},
                               {"Contribuinte", 28, 144, 10, true}, {"Telefone/Fax", 28, 169, 10, true}});
    // The band from 31 to 34 takes in only the first line of the first block; its second line
    // would be at 38.
    verifica(*doc, 1, 31, 34, {{"00000001", 33, 0, 10, true}, {"Papelaria Central", 33, 27, 10, true},
                               {"S", 33, 137, 8}, {"123456789", 33, 144, 8}, {"291000000", 33, 169, 8}});
}

// Blocks every 13 mm; the page breaks once the line reaches MY - 25.
TEST_F(ListagensFicheiros, QuebraDosFornecedores)
{
    insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Material')");
    // The listing is by name at the start, so the numbers are padded to two digits: otherwise
    // "Nome 10" would sort before "Nome 2" and the last supplier would not be number 20.
    for (int i = 1; i <= 20; ++i)
        fornecedor(QString::number(i).rightJustified(8, '0'), QString("Nome %1").arg(i, 2, 10, QChar('0')), "001");
    WSELAFOR janela;
    janela.SubDivFam->setChecked(false);
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(janela, {1, 2}, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    // 33 + 13k < 272 for k up to 18: 19 blocks on the first page.
    EXPECT_TRUE(doc->textos(1).contains("Nome 19"));
    EXPECT_FALSE(doc->textos(1).contains("Nome 20"));
    // The twentieth block would stand at 33 + 13 * 19 = 280, past the limit of 272, so it opens
    // page 2 back at 33.
    verifica(*doc, 2, 31, 34, {{"00000020", 33, 0, 10, true}, {"Nome 20", 33, 27, 10, true}, {"N", 33, 137, 8},
                               {"123456789", 33, 144, 8}, {"291000000", 33, 169, 8}});
}

// The checks before a print, in their order, and the cases that print nothing.
TEST_F(ListagensFicheiros, AvisosECancelamentosDosFornecedores)
{
    WSELAFOR janela;
    EXPECT_TRUE(janela.SubDivFam->isEnabled() && janela.SubDivFam->isChecked());
    // Choosing a single family leaves nothing to subdivide, so the option is both cleared and
    // disabled.
    janela.Familia->chkTodos->click();
    EXPECT_FALSE(janela.SubDivFam->isChecked());
    EXPECT_FALSE(janela.SubDivFam->isEnabled());
    janela.Bancos->chkTodos->click();
    janela.CodPostal->chkTodos->click();
    janela.IETodos->click(); // none of the three
    janela.OrdAlf->click();  // neither order
    const QStringList avisos {"Indique se pretende Todos / Interno / Externo", "Indique uma Família ou Todas",
                              "Indique um Banco ou Todos", "Indique um Código Postal ou Todos",
                              "Indique o Tipo de Ordenação que pretende"};
    RespostasDialogo r;
    // Each pass meets one warning and then mends just that field, so the next print reaches the
    // following check. After the fifth warning nothing is mended, as the order of the checks is
    // already proved.
    for (int i = 0; i < avisos.size(); ++i) {
        EXPECT_FALSE(janela.imprime());
        switch (i) {
        case 0: janela.Externo->click(); break;
        case 1: janela.Familia->Codigo->setText("001"); break;
        case 2: janela.Bancos->Codigo->setText("x"); break;
        case 3: janela.CodPostal->Codigo->setText("x"); break;
        default: break;
        }
    }
    EXPECT_EQ(r.textos(), avisos);
    EXPECT_EQ(r.titulos(), QStringList(5, "Aviso"));

    // Cancel at either question; the empty file says so first.
    WSELAFOR inicial;
    {
        RespostasDialogo c;
        EXPECT_EQ(imprime(inicial, {0}, c), nullptr);
        EXPECT_EQ(c.vistos(), 1);
    }
    {
        RespostasDialogo c;
        EXPECT_EQ(imprime(inicial, {1, 0}, c), nullptr);
        // With no suppliers the message comes as the third dialog, even though the second answer
        // is 0. Once a supplier exists, the same answers end after two.
        ASSERT_EQ(c.vistos(), 3);
        EXPECT_EQ(c.textos().at(2), "Não existem movimentos!");
    }
    fornecedor("00000001", "Alfa", "001");
    {
        RespostasDialogo c;
        EXPECT_EQ(imprime(inicial, {1, 0}, c), nullptr);
        EXPECT_EQ(c.vistos(), 2);
    }
    // A file that cannot be read: the error, no document.
    administra("DROP TABLE familias");
    {
        RespostasDialogo c;
        EXPECT_EQ(imprime(inicial, {1, 1}, c), nullptr);
        // The two questions are answered in full; the third dialog is the error from reading the
        // dropped table.
        EXPECT_EQ(c.vistos(), 3);
    }
}

// The chart: range compared as text, kinds, fonts and the extra space.
TEST_F(ListagensFicheiros, DocumentoDoPlano)
{
    insere("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01', 'Receitas', 'B'), ('01.01', 'Impostos', "
           "'I'), ('01.01.01.01.01.01', NULL, 'M'), ('01.02', 'Outras', NULL), ('02', 'Despesas', 'B'), "
           "('02.01', 'Pessoal', 'I')");
    WSELAPLANO janela;
    EXPECT_EQ(janela.CodContaI->text(), "01");
    EXPECT_EQ(janela.DesContaI->text(), "Receitas");
    // The window proposes the first and last codes of the chart as the range.
    EXPECT_EQ(janela.CodContaF->text(), "02.01");
    EXPECT_TRUE(janela.Todas->isChecked());
    // As text "02.01" comes after "02", so that account drops out, while "01.01.01.01.01.01" stays
    // between "01" and "02".
    janela.CodContaF->setText("02");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(janela, {1}, r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.titulos(), QStringList {"Impressão"});
    verifica(*doc, 1, 0, 33,
             {{Entidade, 8, 0, 16, true},
              {"Listagem do Plano de Contas", 15, 0, 12, true},
              {"Conta", 32, 10, 10, true},
              {"Título", 32, 55, 10, true},
              {"Tipo de Conta", 32, 165, 10, true}});
    // Rows step by 4 from 38, and a base account takes 4 more before it: "01" lands at 42 instead
    // of 38, and "02" at 62 instead of 58. Base and movement accounts are bold, the others
    // regular. An account without a kind prints nothing in the last column, and a missing title
    // prints 50 blanks.
    verifica(*doc, 1, 34, MY - 13,
             {{"01", 42, 10, 10, true},
              {"Receitas", 42, 55, 10, true},
              {"Base", 42, 170, 10, true},
              {"01.01", 46, 10},
              {"Impostos", 46, 55},
              {"Intermédia", 46, 170},
              {"01.01.01.01.01.01", 50, 10, 10, true},
              {QString(50, ' '), 50, 55, 10, true},
              {"Movimento", 50, 170, 10, true},
              {"01.02", 54, 10},
              {"Outras", 54, 55},
              {"02", 62, 10, 10, true},
              {"Despesas", 62, 55, 10, true},
              {"Base", 62, 170, 10, true}});

    // One kind: regular rows 4 mm apart; a start code missing from the chart
    // starts at the next heading.
    janela.Base->click();
    EXPECT_FALSE(janela.Todas->isChecked());
    janela.CodContaI->setText("00");
    // The range now takes in "02.01" as well; only the choice of kind keeps it off the page.
    janela.CodContaF->setText("03");
    RespostasDialogo r2;
    doc = imprime(janela, {1}, r2);
    ASSERT_NE(doc, nullptr);
    verifica(*doc, 1, 34, MY - 13,
             {{"01", 38, 10}, {"Receitas", 38, 55}, {"Base", 38, 170}, {"02", 42, 10}, {"Despesas", 42, 55},
              {"Base", 42, 170}});
}

// Rows every 4 mm from 38; the page breaks once the line reaches MY - 15.
TEST_F(ListagensFicheiros, QuebraDoPlano)
{
    // All accounts are intermediate, so no row takes extra space. The limit is 297 - 15 = 282: row
    // 61 stands at 38 + 4 * 60 = 278 and still fits, while row 62 would reach 282 and moves to
    // page 2.
    for (int i = 1; i <= 62; ++i)
        insere("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'T', 'I')",
               {QString::number(i).rightJustified(3, '0')});
    WSELAPLANO janela;
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(janela, {1}, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    EXPECT_TRUE(doc->textos(1).contains("061"));
    verifica(*doc, 2, 34, MY - 13, {{"062", 38, 10}, {"T", 38, 55}, {"Intermédia", 38, 170}});
}

// The chart stays empty throughout, so the range has to be typed in. The checks run in the order
// start, end, kind, and each step below satisfies one of them to reach the next.
TEST_F(ListagensFicheiros, AvisosDoPlano)
{
    {
        WSELAPLANO vazia; // an empty chart leaves the range empty
        EXPECT_TRUE(vazia.CodContaI->text().isEmpty());
        EXPECT_TRUE(vazia.CodContaF->text().isEmpty());
    }
    WSELAPLANO janela;
    RespostasDialogo r;
    EXPECT_FALSE(janela.imprime());
    // A single space is enough to pass the check on the start account.
    janela.CodContaI->setText(" ");
    EXPECT_FALSE(janela.imprime());
    janela.CodContaF->setText("9");
    janela.Todas->click(); // unchecked: no kind
    EXPECT_FALSE(janela.imprime());
    EXPECT_EQ(r.textos(), (QStringList {"Defina a Conta Inicial...", "Defina a Conta Final...",
                                        "Defina o Tipo de Conta que pretende para a listagem!"}));
    EXPECT_EQ(r.titulos(), QStringList(3, "Aviso"));
    janela.Movimento->click();
    {
        RespostasDialogo c;
        EXPECT_EQ(imprime(janela, {0}, c), nullptr);
        EXPECT_EQ(c.vistos(), 1);
    }
    {
        RespostasDialogo c;
        EXPECT_EQ(imprime(janela, {1}, c), nullptr);
        // The question and then the message: the print was accepted, but the empty chart has
        // nothing to list.
        ASSERT_EQ(c.vistos(), 2);
        EXPECT_EQ(c.textos().at(1), "Não existem movimentos!");
    }
}

// The menu opens both windows; Esc on the first field stays there, Enter
// and Esc elsewhere move between the fields.
TEST_F(ListagensFicheiros, EntradasDoMenuETeclado)
{
    // Fills the register of windows that procura searches by key, so it must run before the
    // lookups.
    RegistaPrograma();
    const std::pair<const char*, QString> entradas[] = {
        {"F0201", "Listagem de Fornecedores"},
        {"F0202", "Listagem do Plano de Contas"},
    };
    for (const auto& [chave, titulo] : entradas) {
        SCOPED_TRACE(chave);
        const Janelas::Registo* registo = Janelas::procura(chave);
        ASSERT_NE(registo, nullptr);
        ASSERT_TRUE(registo->fabrica);
        // The factory hands over a new window, which the test owns and deletes at the end of each
        // pass.
        std::unique_ptr<QWidget> janela(registo->fabrica());
        EXPECT_EQ(janela->windowTitle(), titulo);
    }
    WSELAPLANO plano;
    plano.show();
    // focusWidget() answers for the active window, so the window must be active before the focus
    // is set and read.
    QApplication::setActiveWindow(&plano);
    plano.CodContaI->setFocus();
    QTest::keyClick(plano.CodContaI, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), plano.CodContaI);
    QTest::keyClick(plano.CodContaI, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), plano.CodContaI);
    // The key goes to whichever field Enter moved to, so the test does not depend on which field
    // comes second.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), plano.CodContaI);

    WSELAFOR fornecedores;
    fornecedores.show();
    QApplication::setActiveWindow(&fornecedores);
    fornecedores.OrdAlf->setFocus();
    QTest::keyClick(fornecedores.OrdAlf, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), fornecedores.OrdAlf);
}

} // namespace
