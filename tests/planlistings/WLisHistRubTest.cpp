// The period history listing: its window (start state, range and cost-centre
// checks, the reversed range) and its pages (the block of a heading, the
// break before a block, an empty range).
#include "BaseHistorico.h"
#include "Formulario.h"

#include "app/RegistaPrograma.h"
#include "core/Funcoes.h"
#include "printing/ControloImpressao.h"
#include "printing/CriterioListagem.h"
#include "printing/cPrinter.h"
#include "planlistings/ui/WHistRubMes.h"
#include "planlistings/ui/WLisHistRub.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

using Formulario::Alinha;
using Formulario::Texto;

const FonteTexto Tnr12{QStringLiteral("Times New Roman"), 12};
const FonteTexto Tnr8N{QStringLiteral("Times New Roman"), 8, true};
const FonteTexto Tnr7N{QStringLiteral("Times New Roman"), 7, true};
const FonteTexto Tnr7{QStringLiteral("Times New Roman"), 7};
const QString Titulo = QStringLiteral("Listagem do Histórico Periódico das Rúbricas ");

class ListagemHistorico : public BaseHistorico {
protected:
    void SetUp() override
    {
        BaseHistorico::SetUp();
        PreencheMeses();
        RegistaPrograma();
        dotacao(*db, Material, "I", M("400"), "C1");
        dotacao(*db, Material, "I", M("800"), "C2");
        dotacao(*db, Limpeza, "I", M("120"));
        despesa(Material, 2, "150", "C1");
        janela.reset(abre());
        ASSERT_TRUE(janela);
    }
    void TearDown() override
    {
        janela.reset();
        Janelas::limpa();
        BaseHistorico::TearDown();
    }
    // As the menu entry makes it, shown and active.
    static WLisHistRub* abre()
    {
        const Janelas::Registo* r = Janelas::procura("L0205");
        if (!r || !r->fabrica)
            return nullptr;
        auto* w = qobject_cast<WLisHistRub*>(r->fabrica());
        if (w) {
            w->show();
            QApplication::setActiveWindow(w);
        }
        return w;
    }
    static void assenta()
    {
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    static void escreve(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
        assenta();
    }
    static std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }
    // The printable width and height of a landscape page.
    static std::pair<int, int> paisagem()
    {
        ControloImpressao vp;
        cPrinter job;
        EXPECT_EQ(job.Init(&vp, "x", 0, "S", 1), 0);
        return {job.MX(), job.MY()};
    }

    std::unique_ptr<WLisHistRub> janela;
};

} // namespace

TEST_F(ListagemHistorico, AbreNasRubricasOrcamentadasExtremas)
{
    EXPECT_EQ(janela->windowTitle(), "Listagem do Histórico das Rúbricas");
    EXPECT_EQ(janela->ContaIni->text(), Material);
    EXPECT_EQ(janela->ContaFim->text(), Limpeza);
    EXPECT_TRUE(janela->RubricaInicial->Descricao->text().isEmpty());
    EXPECT_TRUE(janela->L_TODOS->isChecked());
    EXPECT_TRUE(janela->L_DIVIDE->isChecked());
    EXPECT_EQ(janela->cmdImprimir->text(), "&Imprimir");
    EXPECT_EQ(janela->cmdSair->text(), "&Saida");

    // No heading with budget movements: both ends empty.
    Sql::executa(*db, "DELETE FROM movplano");
    std::unique_ptr<WLisHistRub> vazia(abre());
    ASSERT_TRUE(vazia);
    EXPECT_TRUE(vazia->ContaIni->text().isEmpty());
    EXPECT_TRUE(vazia->ContaFim->text().isEmpty());
}

// Each end of the range against the headings with budget movements, each
// with its own message; the cost centre as typed.
TEST_F(ListagemHistorico, VerificacoesAoSairDosCampos)
{
    janela->L_TODOS->setChecked(false);
    struct Caso {
        QLineEdit* campo;
        QLabel* descricao;
        QString escrito;
        const char* mensagem; // none: accepted
        QString fica;
        QString mostra;
    };
    const Caso casos[] = {
        {janela->ContaIni, janela->RubricaInicial->Descricao, "01.02.01.000001.a", nullptr, "01.02.01.000001.a",
         "Material de escritório"},
        {janela->ContaIni, janela->RubricaInicial->Descricao, Combustiveis, "Esta Conta Não Orçamento Lançado !",
         "", ""},
        {janela->ContaFim, janela->RubricaFinal->Descricao, "01.02.01", "Esta Conta não tem Orçamento Lançado!", "", ""},
        {janela->ContaFim, janela->RubricaFinal->Descricao, "01.03.01.000001.A", nullptr, "01.03.01.000001.A", "Limpeza"},
        {janela->CCusto, janela->CentroCusto->Descricao, "c2", nullptr, "c2", "Oficinas"},
        {janela->CCusto, janela->CentroCusto->Descricao, "c9", "Centro de Custo Inexistente...!", "c9", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        RespostasDialogo r;
        escreve(c.campo, c.escrito);
        EXPECT_EQ(r.textos(), c.mensagem ? QStringList{c.mensagem} : QStringList{});
        EXPECT_EQ(c.campo->text(), c.fica);
        EXPECT_EQ(c.descricao->text(), c.mostra);
        if (c.mensagem) {
            EXPECT_EQ(QApplication::focusWidget(), c.campo);
        }
    }
    // Esc in the first field stays there.
    janela->CCusto->clear();
    janela->ContaIni->setFocus();
    QTest::keyClick(janela->ContaIni, Qt::Key_Escape);
    assenta();
    EXPECT_EQ(QApplication::focusWidget(), janela->ContaIni);
}

// A last heading before the first: its message, no destination asked,
// nothing printed. Whole codes: 01.02.01... comes after 01.02.
TEST_F(ListagemHistorico, FaixaInvertidaNaoImprime)
{
    janela->ContaIni->setText(Limpeza);
    janela->ContaFim->setText(Material);
    RespostasDialogo r;
    EXPECT_EQ(imprime(*janela, r), nullptr);
    EXPECT_EQ(r.textos(), QStringList{" A Conta Final não pode ser MENOR que a Inicial"});
    EXPECT_EQ(QApplication::focusWidget(), janela->ContaFim);
    EXPECT_EQ(previsao(), nullptr);

    // The destination cancelled: nothing either.
    janela->ContaFim->setText(Limpeza);
    RespostasDialogo r2;
    EXPECT_EQ(imprime(*janela, r2, {0}), nullptr);
    EXPECT_EQ(r2.titulos(), QStringList{"Histórico das Rúbricas"});
    EXPECT_EQ(previsao(), nullptr);
}

// Monthly control, landscape: the header line, and the block of a heading
// with twelve columns from x 25 to 267, its rows running available,
// committed, executed and balance; the next block 26 mm below.
TEST_F(ListagemHistorico, BlocoMensalDeUmaRubrica)
{
    controlo(*db, "M");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const auto [mx, my] = paisagem();
    EXPECT_EQ(mx, 284);
    const auto vistos = textos(*doc, 1);
    std::vector<Texto> esperados = {
        {Titulo, Tnr12, mx / 2.0, 10, Alinha::Centro},
        {Material, Tnr8N, 0, 18},
        {"Material de escritório", Tnr8N, 36, 18},
        {"Orç.", Tnr7N, 0, 26},
        {"Cat.", Tnr7N, 0, 30},
        {"Exe.", Tnr7N, 0, 34},
        {"Sal.", Tnr7N, 0, 38},
        {Limpeza, Tnr8N, 0, 44},
        {"Limpeza", Tnr8N, 36, 44},
    };
    const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int k = 0; k < 12; ++k)
        esperados.push_back({meses[k], Tnr8N, 25.0 + 22 * k, 22, Alinha::Direita});
    // Quota 100 a month; 150 spent in February on a sheet of that month.
    const auto periodo = [&](int k, const char* orc, const char* exe, const char* sal) {
        const double x = 25.0 + 22 * k;
        esperados.push_back({orc, Tnr7, x, 26, Alinha::Direita});
        esperados.push_back({"0,00", Tnr7, x, 30, Alinha::Direita});
        esperados.push_back({exe, Tnr7, x, 34, Alinha::Direita});
        esperados.push_back({sal, Tnr7, x, 38, Alinha::Direita});
    };
    periodo(0, "100,00", "0,00", "100,00");
    periodo(1, "200,00", "150,00", "50,00");
    periodo(2, "150,00", "0,00", "150,00");
    periodo(11, "1.050,00", "0,00", "1.050,00");
    EXPECT_TRUE(Formulario::contem(vistos, esperados));
    EXPECT_TRUE(Formulario::contem(Formulario::regras(*doc, 1, Formulario::MargensJob), {{0, 10, 284, 10, 0.1}}));
    // Nothing of the listings' usual header, no totals.
    EXPECT_TRUE(Formulario::entre(vistos, 11, 17).empty());
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);
    EXPECT_TRUE(doc->textos(1).contains("Página: 1 / 1"));
}

// The listing gives a heading the figures the window gives it, for a cost
// centre or all of them, each period in its own column.
TEST_F(ListagemHistorico, MesmasFigurasDaJanela)
{
    controlo(*db, "T");
    std::unique_ptr<WHistRubMes> mensal(WHistRubMes::abre());
    ASSERT_TRUE(mensal);
    janela->ContaIni->setText(Material);
    janela->ContaFim->setText(Material);
    struct Caso {
        bool todos;
        const char* centro;
        const char* saldoJaneiro;
    };
    for (const Caso c : {Caso{false, "C1", "-50,00"}, Caso{true, "C1", "150,00"}, Caso{false, "", "150,00"}}) {
        SCOPED_TRACE(c.centro);
        janela->L_TODOS->setChecked(c.todos);
        janela->CCusto->setText(c.centro);
        mensal->recebe(Material, c.centro);
        mensal->TCCusto->setChecked(c.todos);
        mensal->calcula();
        ASSERT_EQ(mensal->Lista->rowCount(), 4);
        EXPECT_EQ(mensal->Lista->item(0, 4)->text(), c.saldoJaneiro);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(*janela, r);
        ASSERT_NE(doc, nullptr);
        std::vector<Texto> esperados;
        for (int k = 0; k < 4; ++k) {
            const double x = 25.0 + 22 * k;
            const auto celula = [&](int coluna) { return mensal->Lista->item(k, coluna)->text(); };
            esperados.push_back({celula(1), Tnr7, x, 26, Alinha::Direita}); // available
            esperados.push_back({celula(3), Tnr7, x, 30, Alinha::Direita}); // committed
            esperados.push_back({celula(2), Tnr7, x, 34, Alinha::Direita}); // executed
            esperados.push_back({celula(4), Tnr7, x, 38, Alinha::Direita}); // balance
        }
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), esperados));
        EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Abril", Tnr8N, 47, 22, Alinha::Direita}}));
    }
}

// Blocks of 26 mm from y 18: a new page, with its header and the block at
// y 18, starts before the first block that would begin at MY − 30 or lower;
// the page that ends has its footer and no carried line.
TEST_F(ListagemHistorico, QuebraSoAntesDeUmBloco)
{
    const int my = paisagem().second;
    const int cabem = (my - 30 - 18 + 25) / 26; // blocks whose first line is above MY - 30
    Sql::executa(*db, "DELETE FROM movplano");
    for (int i = 0; i <= cabem; ++i) {
        const QString conta = QStringLiteral("02.01.01.0000%1.A").arg(i, 2, 10, QChar(u'0'));
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')",
                     {conta, "Rubrica " + QString::number(i)});
        dotacao(*db, conta, "I", M("10"));
    }
    janela->ContaIni->setText("");
    janela->ContaFim->setText("99");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 2);
    const double ultimaY = 18 + 26.0 * (cabem - 1);
    EXPECT_LT(ultimaY, my - 30);
    EXPECT_GE(ultimaY + 26, my - 30);
    EXPECT_TRUE(Formulario::contem(textos(*doc, 1), {{"Rubrica " + QString::number(cabem - 1), Tnr8N, 36, ultimaY},
                                                      {"Sal.", Tnr7N, 0, ultimaY + 20}}));
    EXPECT_TRUE(Formulario::contem(textos(*doc, 2), {{Titulo, Tnr12, 142, 10, Alinha::Centro},
                                                      {"Rubrica " + QString::number(cabem), Tnr8N, 36, 18}}));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(doc->textos(p).filter("Processado por Computador").size(), 1) << p;
        EXPECT_TRUE(doc->textos(p).filter("Transport").isEmpty()) << p;
    }
}

// No heading with budget movements in the range: the header and the footer
// alone; a database that cannot be read: the error, nothing printed.
TEST_F(ListagemHistorico, FaixaVaziaEErro)
{
    janela->ContaIni->setText("05");
    janela->ContaFim->setText("06");
    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(*janela, r);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    const auto vistos = textos(*doc, 1);
    EXPECT_TRUE(Formulario::contem(vistos, {{Titulo, Tnr12, 142, 10, Alinha::Centro}}));
    EXPECT_TRUE(Formulario::entre(vistos, 11, 150).empty());
    EXPECT_EQ(doc->textos(1).filter("Processado por Computador").size(), 1);

    administra("DROP TABLE movplano");
    RespostasDialogo r2;
    EXPECT_EQ(imprime(*janela, r2), nullptr);
    ASSERT_EQ(r2.vistos(), 2);
    EXPECT_EQ(r2.titulos().at(0), "Histórico das Rúbricas");
    EXPECT_EQ(previsao(), nullptr);
}
