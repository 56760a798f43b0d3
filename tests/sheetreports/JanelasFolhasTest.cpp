#include "AjudaFolhas.h"
#include "DiaCorrente.h"

#include "app/RegistaPrograma.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "sheetreports/ui/WDIFOLHA.h"
#include "sheetreports/ui/WImpResFolha1.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Read before any case: a day the windows may propose is this or a later one.
const QDate Hoje = QDate::currentDate();

class JanelasFolhas : public FolhasTeste {
protected:
    void SetUp() override
    {
        FolhasTeste::SetUp();
        RegistaPrograma();
    }

    template <class T>
    std::unique_ptr<T> abre(const QString& chave)
    {
        const Janelas::Registo* registo = Janelas::procura(chave);
        if (!registo || !registo->fabrica)
            return nullptr;
        std::unique_ptr<T> w(qobject_cast<T*>(registo->fabrica()));
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    // The rows of the list, their cells joined by "|".
    static QStringList linhas(const QTreeWidget* lista)
    {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < lista->columnCount(); ++c)
                celulas << lista->topLevelItem(i)->text(c);
            r << celulas.join('|');
        }
        return r;
    }
};

// Each menu entry opens its window at the top left, of its fixed size, in
// its start state.
TEST_F(JanelasFolhas, MenuAbreCadaJanelaNoSeuEstadoInicial)
{
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    struct Caso {
        const char* chave;
        QString titulo;
        QSize twips;
        bool fechoNaMoldura;
    };
    const Caso casos[] = {
        {"l06", "Diário de Folhas de Pagamento ", {8115, 3255}, false},
        {"l08", "Impressão do Resumo da Folha", {6840, 5040}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        principal.escolhe(c.chave);
        QMdiSubWindow* sub = principal.janela(c.chave);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowTitle(), c.titulo);
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        EXPECT_EQ(sub->size(), QSize(Ecra::px(c.twips.width()), Ecra::px(c.twips.height())));
        EXPECT_EQ(bool(sub->windowFlags() & Qt::WindowCloseButtonHint), c.fechoNaMoldura);
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    auto* diario = qobject_cast<WDIFOLHA*>(principal.janela("l06")->widget());
    ASSERT_NE(diario, nullptr);
    EXPECT_TRUE(diario->l_folhafor->isChecked());
    EXPECT_FALSE(diario->l_folhaord->isChecked());
    EXPECT_FALSE(diario->L_RESUMO->isChecked());
    EXPECT_EQ(diario->L_RESUMO->text(), "&Resumo sem discriminar o fornecedor");
    EXPECT_EQ(diario->txtDataInicial->Conteudo(), "01-01-2026");
    EXPECT_THAT(diario->txtDataFinal->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
    EXPECT_EQ(diario->cmdImprimir->text(), "&Imprimir");
    EXPECT_EQ(diario->cmdSair->text(), "&Fechar");

    auto* resumo = qobject_cast<WImpResFolha1*>(principal.janela("l08")->widget());
    ASSERT_NE(resumo, nullptr);
    EXPECT_EQ(resumo->DataIni->Conteudo(), "");
    EXPECT_EQ(resumo->DataFim->Conteudo(), "");
    EXPECT_TRUE(resumo->optRes1->isChecked());
    EXPECT_EQ(resumo->Carregar->text(), "&Pesquisar Folhas ");
    EXPECT_EQ(resumo->Folhas->topLevelItemCount(), 0);
    QStringList colunas;
    for (int c = 0; c < resumo->Folhas->columnCount(); ++c)
        colunas << resumo->Folhas->headerItem()->text(c);
    EXPECT_EQ(colunas, (QStringList{"Número", "Data", "Valor da Folha", "Situação", "Meses"}));
    EXPECT_EQ(resumo->Folhas->selectionBehavior(), QAbstractItemView::SelectRows);
    principal.close();
}

// Enter goes through the controls in their order, passing over the option
// not chosen in a group as Tab does; Esc goes back; Esc on the first
// control does nothing.
TEST_F(JanelasFolhas, TeclasEnterEEsc)
{
    auto diario = abre<WDIFOLHA>("l06");
    auto resumo = abre<WImpResFolha1>("l08");
    ASSERT_TRUE(diario && resumo);
    const std::pair<QWidget*, std::vector<QWidget*>> casos[] = {
        {diario.get(),
         std::vector<QWidget*>{diario->l_folhafor, diario->L_RESUMO, diario->txtDataInicial->txtData,
                               diario->txtDataFinal->txtData, diario->cmdImprimir, diario->cmdSair}},
        {resumo.get(),
         std::vector<QWidget*>{resumo->DataIni->txtData, resumo->DataFim->txtData, resumo->optRes1,
                               resumo->Carregar}},
    };
    for (const auto& [janela, ordem] : casos) {
        SCOPED_TRACE(janela->objectName().toStdString());
        QApplication::setActiveWindow(janela);
        ordem.front()->setFocus();
        QTest::keyClick(ordem.front(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), ordem.front());
        for (std::size_t i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), ordem[i]) << i;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), ordem[ordem.size() - 2]);
    }
}

// A date that is missing says so, the start date first, and nothing is
// asked or printed; a database that cannot be read shows its error and
// prints nothing.
TEST_F(JanelasFolhas, DiarioDatasEErroDaBase)
{
    auto diario = abre<WDIFOLHA>("l06");
    struct Caso {
        QString inicio;
        QString fim;
        QString mensagem;
        Edatas* foco;
    };
    const Caso casos[] = {
        {"", "", "Data Inicial Inválida ! ", diario->txtDataInicial},
        {"2026-01-01", "", "Data Final Inválida ! ", diario->txtDataFinal},
    };
    for (const Caso& c : casos) {
        diario->txtDataInicial->setConteudoAMD(c.inicio);
        diario->txtDataFinal->setConteudoAMD(c.fim);
        diario->cmdImprimir->setFocus();
        RespostasDialogo r;
        diario->cmdImprimir->click();
        EXPECT_EQ(r.textos(), QStringList{c.mensagem});
        EXPECT_TRUE(c.foco->txtData->hasFocus());
        EXPECT_EQ(previsao(), nullptr);
    }

    diario->txtDataFinal->setConteudoAMD("2026-12-31");
    administra("DROP TABLE movfolha");
    RespostasDialogo r;
    r.responde(1);
    diario->cmdImprimir->click();
    ASSERT_EQ(r.vistos(), 2); // the destination, then the error
    EXPECT_EQ(r.titulos().front(), "Diário de Movimentos de Folhas");
    EXPECT_EQ(previsao(), nullptr);
}

// The search lists each supplier sheet with a line in the period, both days
// included: its net total over every line, its state and its months; a
// missing date says so (critical) and leaves the list as it was; a failed
// read says so and lists nothing.
TEST_F(JanelasFolhas, PesquisaDeFolhas)
{
    // Sheet 1: one line in March, another out of the period; net and signed.
    linhaFolha({.numfolha = "0000000001", .datafolha = "2026-03-01", .valor = 10000, .descv = 1000,
                .datafact = "2026-03-05", .aberto = "S"});
    linhaFolha({.numfolha = "0000000001", .datafolha = "2026-05-01", .afecta = "N", .valor = 2000,
                .datafact = "2026-03-20"});
    // Sheet 2: all "-", invoices of February and March, out of line order.
    linhaFolha({.numfolha = "0000000002", .datafolha = "2026-03-31", .afecta = "-", .valor = 500,
                .datafact = "2026-03-02"});
    linhaFolha({.numfolha = "0000000002", .datafolha = "2026-03-31", .afecta = "-", .valor = 700, .descv = 100,
                .datafact = "2026-02-10"});
    // Sheet 3: invoices of every month, one date none.
    for (int m = 1; m <= 12; ++m)
        linhaFolha({.numfolha = "0000000003", .datafolha = "2026-03-15", .valor = 100,
                    .datafact = QString("2026-%1-01").arg(m, 2, 10, QChar('0'))});
    linhaFolha({.numfolha = "0000000003", .datafolha = "2026-03-15", .valor = 100, .datafact = ""});
    // Out of the period, and a salary sheet in it.
    linhaFolha({.numfolha = "0000000004", .datafolha = "2026-04-01"});
    linhaFolha({.numfolha = {}, .numord = "0000000005", .natureza = "O", .datafolha = "2026-03-10"});

    auto resumo = abre<WImpResFolha1>("l08");
    resumo->DataIni->setConteudoAMD("2026-03-01");
    resumo->DataFim->setConteudoAMD("2026-03-31");
    {
        RespostasDialogo r;
        resumo->Carregar->click();
        EXPECT_EQ(r.vistos(), 0);
    }
    const QStringList esperadas = {
        "0000000001|01-03-2026|110,00|Aberta|Março",
        "0000000002|31-03-2026|-11,00|Processada|Fev/Mar",
        "0000000003|15-03-2026|13,00|Processada|Jan/Fev/Mar/Abr/Mai/Jun/Jul/Ago/Set/Out/Nov/Dez",
    };
    EXPECT_EQ(linhas(resumo->Folhas), esperadas);

    const std::pair<Edatas*, QString> faltas[] = {
        {resumo->DataIni, "Tem que Introduzir a Data Inicial !"},
        {resumo->DataFim, "Tem que Introduzir a Data Final !"},
    };
    for (const auto& [campo, mensagem] : faltas) {
        const QString antes = campo->ConteudoAMD();
        campo->setConteudoAMD("");
        RespostasDialogo r;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        r.responde([&](QDialog& d) {
            icone = static_cast<QMessageBox&>(d).icon();
            return 0;
        });
        resumo->Carregar->click();
        EXPECT_EQ(r.textos(), QStringList{mensagem});
        EXPECT_EQ(icone, QMessageBox::Critical);
        EXPECT_EQ(linhas(resumo->Folhas), esperadas);
        campo->setConteudoAMD(antes);
    }

    // The summaries take the selected row's number.
    EXPECT_EQ(resumo->numeroEscolhido(), "");
    resumo->Folhas->setCurrentItem(resumo->Folhas->topLevelItem(1));
    EXPECT_EQ(resumo->numeroEscolhido(), "0000000002");

    // A period with no sheet empties the list, without a message.
    resumo->DataIni->setConteudoAMD("2026-06-01");
    resumo->DataFim->setConteudoAMD("2026-06-30");
    RespostasDialogo r;
    resumo->Carregar->click();
    EXPECT_EQ(r.vistos(), 0);
    EXPECT_EQ(resumo->Folhas->topLevelItemCount(), 0);

    // Lines that cannot be read: the error alone and an empty list.
    resumo->DataIni->setConteudoAMD("2026-03-01");
    resumo->DataFim->setConteudoAMD("2026-03-31");
    resumo->Carregar->click();
    ASSERT_EQ(resumo->Folhas->topLevelItemCount(), 3);
    administra("DROP TABLE movfolha");
    RespostasDialogo erro;
    resumo->Carregar->click();
    EXPECT_EQ(erro.vistos(), 1);
    EXPECT_EQ(resumo->Folhas->topLevelItemCount(), 0);
}

} // namespace
