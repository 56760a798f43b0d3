/*
 * Drives the program's question box and its choice list without a user. Each test queues answers
 * in RespostasDialogo, either a plain result or a function that works on the open dialog, and the
 * next dialogs take them in order. The question box is filled through the fields of the global
 * Alerta, which keep their values between calls, so tests set the fields they depend on. The list
 * box returns a position counted from one and also leaves it in the global ItemEscolhido, with
 * zero for no choice.
 */
#include "QtGTest.h"
#include "RespostasDialogo.h"

#include "controls/Alert.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "core/MainMod.h"
#include "controls/WAlert.h"
#include "controls/WAlert1.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// What the question box looked like when it was shown.
struct Vista {
    bool botao1 = false;
    bool botao2 = false;
    QString legenda1;
    QString legenda2;
    QString mensagem;
};

// Records the box, then presses the named button (or none) and returns the
// dialog's result as the event loop would.
std::function<int(QDialog&)> carrega(Vista& vista, const char* botao)
{
    // The Vista is captured by reference and filled when the dialog opens, so it has to outlive
    // the DoAlert call. The cast holds just for answers queued for a WAlert.
    return [&vista, botao](QDialog& d) {
        auto& w = static_cast<WAlert&>(d);
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // while the dialog is not on screen.
        vista.botao1 = !w.Command1->isHidden();
        vista.botao2 = !w.Command2->isHidden();
        vista.legenda1 = w.Command1->text();
        vista.legenda2 = w.Command2->text();
        vista.mensagem = w.Label1->text();
        if (botao)
            w.findChild<QPushButton*>(QString::fromLatin1(botao))->click();
        return d.result();
    };
}

} // namespace

TEST(Alerta, BotoesVisiveisERespostas)
{
    struct Caso {
        QString opcao1, opcao2;
        const char* carregado;
        bool botao1, botao2;
        int resposta;
    };
    // An option that is empty or all blanks hides its button, while " Apagar " counts as text and
    // keeps its blanks in the caption. The buttons answer 1 and 2; Command4, or closing with no
    // button, answers 0.
    const Caso casos[] = {
        {"Sim", "Não", "Command1", true, true, 1},
        {"Sim", "Não", "Command2", true, true, 2},
        {"Sim", "Não", "Command4", true, true, 0},
        {"Ecrã", "", "Command1", true, false, 1},
        {"  ", " ", "Command4", false, false, 0},
        {" Apagar ", "Não", "Command1", true, true, 1},
        {"Sim", "Não", nullptr, true, true, 0}, // closed with no button pressed
    };
    for (const Caso& c : casos) {
        RespostasDialogo respostas;
        Vista vista;
        respostas.responde(carrega(vista, c.carregado));
        Alerta.Titulo = QStringLiteral("Apagar");
        Alerta.Messa = QStringLiteral("Confirma?");
        Alerta.Opcao1 = c.opcao1;
        Alerta.Opcao2 = c.opcao2;
        EXPECT_EQ(Alerta.DoAlert(), c.resposta) << c.opcao1.toStdString() << c.carregado;
        EXPECT_EQ(vista.botao1, c.botao1);
        EXPECT_EQ(vista.botao2, c.botao2);
        EXPECT_EQ(vista.legenda1, c.opcao1); // captions keep their blanks
        EXPECT_EQ(vista.mensagem, "Confirma?");
        EXPECT_EQ(respostas.titulos().front(), "Apagar");
    }
}

// Caller fields persist from one question to the next, but the window does not: the second box is
// built anew from whatever the fields hold at that moment.
TEST(Alerta, PerguntaSeguinteGuardaCamposDaAnterior)
{
    RespostasDialogo respostas;
    Vista primeira;
    Vista segunda;
    respostas.responde(carrega(primeira, "Command4"));
    respostas.responde(carrega(segunda, "Command2"));
    Alerta.Opcao1 = QStringLiteral("Um");
    Alerta.Opcao2 = QString();
    Alerta.DoAlert();
    Alerta.Opcao2 = QStringLiteral("Dois");
    Alerta.DoAlert();
    // Changed after the second box has closed. The caption recorded for it stays "Um", since Vista
    // holds a copy of the text.
    Alerta.Opcao1 = QStringLiteral("Outro");
    EXPECT_FALSE(primeira.botao2);
    EXPECT_TRUE(segunda.botao2);          // a fresh window: the hidden button is back
    EXPECT_EQ(segunda.legenda1, "Um");    // left by the previous caller
    EXPECT_EQ(Alerta.Opcao2, "Dois");     // DoAlert changes none of the fields
}

TEST(Alerta, RetornoSozinhoQuebraALinhaEmCadaCaixa)
{
    RespostasDialogo respostas;
    // A lone carriage return, a CR LF pair and a line feed each have to end up as one line feed,
    // in message boxes and in the question box alike. "a\r\nb\nc" thus becomes "a\nb\nc", with no
    // doubled break.
    Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Data Invalida\r2026-02-30"));
    Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("a\r\nb\nc"));
    Vista vista;
    respostas.responde(carrega(vista, "Command1"));
    Alerta.Titulo = QStringLiteral("Apagar");
    Alerta.Messa = QStringLiteral("Apaga o registo ?\rNão pode ser desfeito.");
    Alerta.Opcao1 = QStringLiteral("Sim");
    Alerta.Opcao2 = QString();
    EXPECT_EQ(Alerta.DoAlert(), 1);
    // Takes the two message boxes only; the question's text is checked through its label instead.
    EXPECT_EQ(respostas.textos().mid(0, 2), (QStringList{"Data Invalida\n2026-02-30", "a\nb\nc"}));
    EXPECT_EQ(vista.mensagem, "Apaga o registo ?\nNão pode ser desfeito.");
}

TEST(Alerta, RespostaDeBotaoEscondidoValeZero)
{
    RespostasDialogo respostas;
    // Answers 2 although the second option is empty. A result that belongs to a hidden button must
    // not reach the caller as a choice.
    respostas.responde(2);
    Alerta.Opcao1 = QStringLiteral("Sim");
    Alerta.Opcao2 = QString();
    EXPECT_EQ(Alerta.DoAlert(), 0);
}

TEST(Alerta, EscNaoFechaEnterCarregaNoBotaoComFoco)
{
    RespostasDialogo respostas;
    bool aberta = false;
    respostas.responde([&aberta](QDialog& d) {
        // Shown explicitly, because the keys are sent to a live window and the check after Escape
        // reads its visibility.
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        aberta = d.isVisible();
        auto& w = static_cast<WAlert&>(d);
        w.Command2->setFocus();
        // Return goes to the focused second button, so the answer 2 proves that focus decides and
        // not a default button.
        QTest::keyClick(w.Command2, Qt::Key_Return);
        return d.result();
    });
    Alerta.Opcao1 = QStringLiteral("Sim");
    Alerta.Opcao2 = QStringLiteral("Não");
    EXPECT_EQ(Alerta.DoAlert(), 2);
    EXPECT_TRUE(aberta);
}

TEST(WAlert1, EscolhaDaLista)
{
    struct Caso {
        const char* nome;
        QStringList opcoes;
        std::function<void(WAlert1&)> accao;
        int esperado;
    };
    // The list opens with its first row current, so one Down moves to the second and Enter returns
    // 2.
    const auto baixaEnter = [](WAlert1& w) {
        QTest::keyClick(w.List1, Qt::Key_Down);
        QTest::keyClick(w.List1, Qt::Key_Return);
    };
    const auto esc = [](WAlert1& w) { QTest::keyClick(w.List1, Qt::Key_Escape); };
    const auto selecionar = [](WAlert1& w) { w.GravarG->click(); };
    // Item index 2 is the third row, hence the answer 3. The single click before the double click
    // follows the order in which a real mouse delivers them.
    const auto duploClique = [](WAlert1& w) {
        const QPoint ponto = w.List1->visualItemRect(w.List1->topLevelItem(2)).center();
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, ponto);
    };
    const Caso casos[] = {
        {"primeira por omissão", {"Ecrã", "Impressora", "PDF"}, selecionar, 1},
        {"Enter na lista", {"Ecrã", "Impressora", "PDF"}, baixaEnter, 2},
        {"duplo clique", {"Ecrã", "Impressora", "PDF"}, duploClique, 3},
        {"Esc", {"Ecrã", "Impressora"}, esc, 0},
        {"lista vazia", {}, selecionar, 0},
    };
    for (const Caso& c : casos) {
        // A value outside the cases' results, so a run that leaves the global untouched fails,
        // also where 0 is expected.
        ItemEscolhido = 9; // the previous choice must not survive
        RespostasDialogo respostas;
        respostas.responde([&c](QDialog& d) {
            auto& w = static_cast<WAlert1&>(d);
            d.show();
            c.accao(w);
            return d.result();
        });
        WAlert1 w;
        w.defineTitulo(QStringLiteral("Saída"));
        w.defineOpcoes(c.opcoes);
        EXPECT_EQ(w.escolhe(), c.esperado) << c.nome;
        EXPECT_EQ(ItemEscolhido, c.esperado) << c.nome;
        EXPECT_EQ(respostas.titulos().front(), "Saída");
    }
}

TEST(WAlert1, RespostaPreparadaForaDaListaValeZero)
{
    RespostasDialogo respostas;
    // The list has two entries: the prepared 2 is a valid position and passes, while 5 lies beyond
    // the end and comes back as 0.
    respostas.responde(2);
    respostas.responde(5);
    WAlert1 w;
    w.defineOpcoes({"A", "B"});
    EXPECT_EQ(w.escolhe(), 2);
    EXPECT_EQ(w.escolhe(), 0);
}

// A long answer is shown whole: the button grows to its caption, never
// below the form's width.
TEST(Alerta, BotaoCresceComALegenda)
{
    RespostasDialogo respostas;
    int largura = 0, larguraTexto = 0, larguraCurta = 0;
    // Widths are read after show(), once the buttons have the size they are displayed with.
    // Returning 0 ends the box without a choice.
    respostas.responde([&](QDialog& d) {
        d.show();
        auto& w = static_cast<WAlert&>(d);
        largura = w.Command1->width();
        larguraTexto = w.Command1->fontMetrics().horizontalAdvance(w.Command1->text());
        larguraCurta = w.Command2->width();
        return 0;
    });
    Alerta.Opcao1 = QStringLiteral("Rosto e Observações");
    Alerta.Opcao2 = QStringLiteral("Sim");
    Alerta.DoAlert();
    // Strictly greater, since the button needs room around its caption. The short "Sim" shows the
    // other limit: its button stays at least as wide as the form's own width.
    EXPECT_GT(largura, larguraTexto);
    EXPECT_GE(larguraCurta, Ecra::px(1455));
}
