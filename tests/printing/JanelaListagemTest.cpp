/*
 * Checks a listing criterion on its own, then inside a listing window that holds one. The window
 * subclass supplies a description and a single fixed row, and counts how often its rows are asked
 * for, so a test can tell whether refused input stopped the listing before any calculation.
 * Dialogs are answered by a RespostasDialogo in scope, whose recorded texts show which warnings
 * came up and in what order. The regional settings and the open year are set before the window is
 * built, because its initial dates are expected to follow them.
 */
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Edatas.h"
#include "core/MainMod.h"
#include "printing/CriterioListagem.h"
#include "printing/JanelaListagem.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

CriterioListagem::Definicao fornecedores()
{
    CriterioListagem::Definicao d;
    d.todos = QStringLiteral("Todos os For&necedores");
    d.comprimento = 8;
    d.preenche = 8;
    d.inexistente = QStringLiteral("Fornecedor Inexistente !");
    d.naoDefinido = QStringLiteral("Fornecedor não definido...!");
    // The lookup knows one code, in its eight-digit form, so a typed "42" is found only once it
    // has been padded to "00000042".
    d.procura = [](const QString& codigo) -> std::optional<QString> {
        if (codigo == u"00000042")
            return QStringLiteral("Papelaria Central");
        return std::nullopt;
    };
    return d;
}

class ListagemDeEnsaio : public JanelaListagem {
public:
    ListagemDeEnsaio()
        : JanelaListagem(true)
    {
        fornecedor = acrescentaCriterio(new CriterioListagem(fornecedores()));
    }
    CriterioListagem* fornecedor = nullptr;
    int calculos = 0;

protected:
    DescricaoListagem descricao() const override
    {
        DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::BalanceteFornecedores);
        d.periodo = textoPeriodo();
        // Read at each call, so the header shows the criterion as it stands then; the index relies
        // on the variant bringing at least one criterion.
        d.criterios[0].valor = fornecedor->valorCabecalho();
        d.colunas = {{QStringLiteral("Nome"), 0, false, {}}, {QStringLiteral("Saldo"), 197, true, {}}};
        return d;
    }
    std::vector<LinhaListagem> calculaLinhas() override
    {
        ++calculos;
        return {{LinhaListagem::Tipo::Detalhe, {QStringLiteral("Papelaria Central"), Montante::deUnidades(5)}, {}}};
    }
};

TEST(CriterioListagem, TodosMarcadoEVerificacaoDoCodigo)
{
    RespostasDialogo respostas;
    CriterioListagem c(fornecedores());
    EXPECT_TRUE(c.todos());
    EXPECT_FALSE(c.Codigo->isEnabled());
    EXPECT_FALSE(c.cmdPesquisa->isEnabled());
    EXPECT_EQ(c.valorCabecalho(), QStringLiteral("*"));
    EXPECT_TRUE(c.valida());

    c.chkTodos->setChecked(false);
    EXPECT_TRUE(c.Codigo->isEnabled());
    // Unticked and with no code, the criterion is refused with the first of the two warnings
    // compared below.
    EXPECT_FALSE(c.valida());
    c.Codigo->setText(QStringLiteral("7"));
    EXPECT_FALSE(c.verificaCodigo());
    c.Codigo->setText(QStringLiteral("42"));
    EXPECT_TRUE(c.verificaCodigo());
    EXPECT_EQ(c.Codigo->text(), QStringLiteral("00000042"));
    EXPECT_EQ(c.Descricao->text(), QStringLiteral("Papelaria Central"));
    EXPECT_EQ(c.valorCabecalho(), QStringLiteral("00000042"));
    EXPECT_EQ(respostas.textos(),
              (QStringList{QStringLiteral("Fornecedor não definido...!"), QStringLiteral("Fornecedor Inexistente !")}));

    // Ticking the box again must empty both fields, or a supplier no longer in use would stay on
    // view.
    c.chkTodos->setChecked(true);
    EXPECT_TRUE(c.Codigo->text().isEmpty());
    EXPECT_TRUE(c.Descricao->text().isEmpty());
}

TEST(JanelaListagem, ValidaAntesDePerguntarEImprimeOsCriterios)
{
    AcertaDefinicoesRegionais();
    AnoAberto = QStringLiteral("2026");
    ListagemDeEnsaio janela;
    EXPECT_EQ(janela.txtDataInicial->Conteudo(), QStringLiteral("01-01-2026"));
    EXPECT_EQ(janela.dataInicial(), QStringLiteral("2026-01-01"));

    {
        // The refusals get a recorder of their own: the one made after this block starts empty, so
        // its count of 1 covers the destination prompt alone.
        RespostasDialogo respostas;
        janela.fornecedor->chkTodos->setChecked(false);
        EXPECT_FALSE(janela.imprime());
        // With the criterion valid again, the missing end date is the one reason left to refuse.
        janela.fornecedor->chkTodos->setChecked(true);
        janela.txtDataFinal->setConteudo(QString());
        EXPECT_FALSE(janela.imprime());
        EXPECT_EQ(respostas.textos(), (QStringList{QStringLiteral("Fornecedor não definido...!"),
                                                    QStringLiteral("Data Final Não definida...!")}));
        EXPECT_EQ(janela.calculos, 0);
    }

    RespostasDialogo respostas;
    // Queued beforehand, because the prompt opens and is answered inside imprime().
    respostas.responde(1);
    janela.txtDataFinal->setConteudo(QStringLiteral("31-03-2026"));
    ASSERT_TRUE(janela.imprime());
    EXPECT_EQ(janela.calculos, 1);
    ASSERT_EQ(respostas.vistos(), 1); // the destination prompt, titled with the report
    EXPECT_EQ(respostas.textos().at(0), QStringLiteral("Balancete de Fornecedores"));
    // The preview shows the criteria and the period in the header.
    WVSPrint* previsao = nullptr;
    // imprime() does not hand back the preview, so it is looked for among the visible top-level
    // windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
            previsao = p;
    ASSERT_NE(previsao, nullptr);
    const QStringList textos = previsao->VP->documento().textos(1);
    EXPECT_TRUE(textos.contains(QStringLiteral("Fornecedor: *")));
    EXPECT_TRUE(textos.contains(QStringLiteral("De 01-01-2026  a  31-03-2026")));
    previsao->close();
}

} // namespace
