#include "AjudaJanelas.h"
#include "AjudaMapaTribunal.h"
#include "DiaCorrente.h"
#include "Formulario.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Alert.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/WPesqTabelas.h"
#include "maps/ui/frmImpMapaTribunal.h"
#include "shell/WOrvandel.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using Formulario::Alinha;

namespace {

// Read before any case: a day the windows may propose is this or a later one.
const QDate Hoje = QDate::currentDate();
const QString Chave = QStringLiteral("mnuMapaTRib");

class JanelaMapaTribunal : public MapaTribunalTeste {
protected:
    void SetUp() override
    {
        MapaTribunalTeste::SetUp();
        Sql::executa(*db, "DELETE FROM configura");
        Sql::executa(*db, "INSERT INTO configura (CAB1, local, responsavel) VALUES ('Região', 'Ponta Delgada', "
                          "'Ana Sousa')");
        RegistaPrograma();
        abreJanela();
    }
    void TearDown() override
    {
        janela.reset();
        MapaTribunalTeste::TearDown();
    }

    void abreJanela()
    {
        janela.reset();
        janelaWidget = AjudaJanelas::abre(Chave);
        janela.reset(qobject_cast<frmImpMapaTribunal*>(janelaWidget.release()));
        ASSERT_NE(janela, nullptr);
    }
    QLineEdit* campo(const char* nome) const { return janela->findChild<QLineEdit*>(nome); }
    QLabel* titulo(const char* nome) const { return janela->findChild<QLabel*>(nome); }
    QPushButton* imprimir() const { return janela->findChild<QPushButton*>("cmdImprimir"); }

    // Leaves the field for the print button, as a click there would.
    void sai(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
        imprimir()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QString responsavel() { return Sql::valor(*db, "SELECT responsavel FROM configura").toString(); }

    // "I&mprimir" with the answers given; the document previewed, or null.
    const DocumentoImpressao* imprime(RespostasDialogo& r, std::initializer_list<int> respostas = {1})
    {
        return AjudaJanelas::imprime(imprimir(), r, respostas);
    }

    std::unique_ptr<QWidget> janelaWidget;
    std::unique_ptr<frmImpMapaTribunal> janela;
};

} // namespace

// The menu entry opens the window at the top left, of its size, with a close
// box; the range empty, the responsible person of the settings record, the
// date of issue today; tag "1" on what takes the focus, none on the lookup
// buttons. Chosen again it comes forward as it was; "Fecha&r" closes it.
TEST_F(JanelaMapaTribunal, AbreComOsValoresIniciais)
{
    janela.reset();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe(Chave);
    QMdiSubWindow* sub = principal.janela(Chave);
    ASSERT_NE(sub, nullptr);
    QWidget* w = sub->widget();
    EXPECT_EQ(w->objectName(), "frmImpMapaTribunal");
    EXPECT_EQ(sub->windowTitle(), "Mapa da Despesa em Conta");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->size(), QSize(Ecra::px(9120), Ecra::px(3345)));
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    for (const char* nome : {"l_contai", "l_contaf"})
        EXPECT_EQ(w->findChild<QLineEdit*>(nome)->text(), "") << nome;
    for (const char* nome : {"l_tituloi", "l_titulof"})
        EXPECT_EQ(w->findChild<QLabel*>(nome)->text(), "") << nome;
    auto* nome = w->findChild<QLineEdit*>("txtResponsavel");
    EXPECT_EQ(nome->text(), "Ana Sousa");
    EXPECT_EQ(nome->maxLength(), 50);
    EXPECT_EQ(w->findChild<QLineEdit*>("l_contai")->maxLength(), 20);
    EXPECT_THAT(w->findChild<Edatas*>("edatDataEmissao")->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
    QStringList legendas;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy())
            legendas << l->text();
    legendas.sort();
    EXPECT_EQ(legendas, (QStringList{"Da Rúbrica.:", "Data de Emissão :", "O Responsável:", "À Rúbrica..:"}));
    EXPECT_EQ(w->findChild<QPushButton*>("cmdImprimir")->text(), "I&mprimir");
    EXPECT_EQ(w->findChild<QPushButton*>("cmdFechar")->text(), "Fecha&r");
    for (const char* n : {"l_contai", "l_contaf", "txtResponsavel", "edatDataEmissao", "cmdImprimir", "cmdFechar"})
        EXPECT_EQ(EDivTeclado::Tag(w->findChild<QWidget*>(n)), "1") << n;
    for (const char* n : {"UM", "DOIS"})
        EXPECT_EQ(EDivTeclado::Tag(w->findChild<QPushButton*>(n)), "") << n;

    w->findChild<QLineEdit*>("l_contai")->setText("01");
    principal.escolhe(Chave);
    EXPECT_EQ(principal.janela(Chave), sub);
    EXPECT_EQ(w->findChild<QLineEdit*>("l_contai")->text(), "01");
    QPointer<QMdiSubWindow> fechada = sub;
    w->findChild<QPushButton*>("cmdFechar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    principal.close();

    // No settings record: the name opens empty.
    Sql::executa(*db, "DELETE FROM configura");
    abreJanela();
    EXPECT_EQ(campo("txtResponsavel")->text(), "");
}

// Enter walks the fields to the buttons, Esc walks back, and does nothing
// on the first heading; the responsible person's field selects its text.
TEST_F(JanelaMapaTribunal, TeclasEnterEEsc)
{
    const QStringList ordem = {"l_contai", "l_contaf", "txtResponsavel", "edatDataEmissao", "cmdImprimir",
                               "cmdFechar"};
    const auto nome = AjudaJanelas::nomeDoControlo;
    campo("l_contai")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(nome(QApplication::focusWidget()), "l_contai");
    QStringList vistos{nome(QApplication::focusWidget())};
    RespostasDialogo r;
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        vistos << nome(QApplication::focusWidget());
        if (vistos.back() == u"txtResponsavel") {
            EXPECT_EQ(campo("txtResponsavel")->selectedText(), "Ana Sousa");
        }
    }
    EXPECT_EQ(vistos, ordem);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(nome(QApplication::focusWidget()), "cmdImprimir");
    EXPECT_EQ(r.vistos(), 0);
}

// Leaving a heading: one on file shows its title, and a first heading fills
// a blank last one with its code and title; one not on file gives its
// message and keeps its text, with an empty title and the focus back; a
// field left empty clears its title. The other field is touched only by
// the first rule.
TEST_F(JanelaMapaTribunal, RubricasAoSair)
{
    struct Caso {
        const char* campo;
        QString escrito;
        QString outroAntes; // the other field's code; its title "outro"
        QString titulo;
        QString mensagem;
        QString outroDepois; // the other field's code and title after it
        QString outroTitulo;
    };
    const Caso casos[] = {
        {"l_contai", "01", "", "Capítulo Um", "", "01", "Capítulo Um"},
        {"l_contai", "01", "  ", "Capítulo Um", "", "01", "Capítulo Um"},
        {"l_contai", "01.01", "01.05", "Programa Um", "", "01.05", "outro"},
        {"l_contai", "01.05", "01.01", "", "Rúbrica Inicial Inexistente...!", "01.01", "outro"},
        {"l_contai", "1", "", "", "Rúbrica Inicial Inexistente...!", "", "outro"},
        {"l_contai", "", "01.05", "", "", "01.05", "outro"},
        {"l_contaf", "01.05.01.010102.A", "", "Minúscula", "", "", "outro"},
        {"l_contaf", "09", "01", "", "Rúbrica Final Inexistente...!", "01", "outro"},
        {"l_contaf", "   ", "01", "", "", "01", "outro"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " \"" + c.escrito.toStdString() + "\"");
        const bool inicial = QString(c.campo) == u"l_contai";
        QLineEdit* k = campo(c.campo);
        QLabel* t = titulo(inicial ? "l_tituloi" : "l_titulof");
        QLineEdit* outro = campo(inicial ? "l_contaf" : "l_contai");
        QLabel* outroT = titulo(inicial ? "l_titulof" : "l_tituloi");
        outro->setText(c.outroAntes);
        outroT->setText("outro");
        t->setText("antes");
        k->setText(c.escrito);
        RespostasDialogo r;
        sai(k);
        EXPECT_EQ(k->text(), c.escrito);
        EXPECT_EQ(t->text(), c.titulo);
        EXPECT_EQ(r.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(k->hasFocus(), !c.mensagem.isEmpty());
        EXPECT_EQ(outro->text(), c.outroDepois);
        EXPECT_EQ(outroT->text(), c.outroTitulo);
    }
}

// The lookups list every heading under the window's titles; the code chosen
// goes into the field alone, with the focus; a cancelled list empties it.
TEST_F(JanelaMapaTribunal, ListasDeEscolha)
{
    for (const auto& [botao, nomeCampo] : {std::pair{"UM", "l_contai"}, std::pair{"DOIS", "l_contaf"}}) {
        SCOPED_TRACE(botao);
        QLineEdit* k = campo(nomeCampo);
        RespostasDialogo r;
        QStringList colunas;
        int linhas = 0;
        r.responde([&](QDialog& d) {
            auto& w = static_cast<WPesqTabelas&>(d);
            EXPECT_EQ(w.windowTitle(), "Plano");
            for (int i = 0; i < w.Lista->model()->columnCount(); ++i)
                colunas << w.Lista->model()->headerData(i, Qt::Horizontal).toString();
            linhas = w.Lista->model()->rowCount();
            w.Lista->setCurrentIndex(w.Lista->model()->index(1, 0));
            QTest::keyClick(w.Lista, Qt::Key_Return);
            return w.result();
        });
        janela->findChild<QPushButton*>(botao)->click();
        EXPECT_EQ(colunas, (QStringList{"Rúbrica", "Titulo", "Tipo"}));
        EXPECT_EQ(linhas, 9);
        EXPECT_EQ(k->text(), "01.01");
        EXPECT_TRUE(k->hasFocus());
        r.responde([](QDialog& d) {
            static_cast<WPesqTabelas&>(d).Cancelar->click();
            return d.result();
        });
        janela->findChild<QPushButton*>(botao)->click();
        EXPECT_EQ(k->text(), "");
    }
}

// The refusals of "I&mprimir", in their order, each with the critical icon
// and its focus, before any question: nothing stored.
TEST_F(JanelaMapaTribunal, RecusasAoImprimir)
{
    struct Caso {
        const char* inicial;
        const char* final;
        bool data;
        QString mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"01", "", true, "A Rubrica tem que ser preenchida !", "l_contai"},
        {"01.05", "01.02", false, "A Rubrica final não pode ser menor que a inicial!", "l_contai"},
        {"01", "01", false, "Tem que Seleccionar a data de emissão!", "edatDataEmissao"},
        {"01", "02", true, "O capítulo da rubrica inicial tem que ser igual ao da final!", "l_contai"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        campo("l_contai")->clear(); // the last refusal left the focus there
        imprimir()->setFocus();
        campo("l_contai")->setText(c.inicial);
        campo("l_contaf")->setText(c.final);
        campo("txtResponsavel")->setText("Outro Nome");
        auto* data = janela->findChild<Edatas*>("edatDataEmissao");
        data->setConteudoAMD(c.data ? "2026-03-05" : "");
        RespostasDialogo r;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        r.responde([&](QDialog& d) {
            icone = static_cast<QMessageBox&>(d).icon();
            return 0;
        });
        imprimir()->click();
        EXPECT_EQ(r.textos(), QStringList{c.mensagem});
        EXPECT_EQ(icone, QMessageBox::Critical);
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && (foco->objectName() == c.foco || foco->parentWidget()->objectName() == c.foco));
        EXPECT_EQ(responsavel(), "Ana Sousa");
        EXPECT_EQ(previsao(), nullptr);
    }
}

// The prompt asks under "Diário de Movimentos do Orçamento"; "Cancelar"
// stores and prints nothing. The screen previews the map of the chapter:
// (a) of I 1000 + R 200 - A 50 is 1.150,00, the paid amounts of the open
// year only, the place and the date of issue in words, the name typed,
// which the settings record keeps for the next opening.
TEST_F(JanelaMapaTribunal, ImprimeEGuardaOResponsavel)
{
    const QString h = "01.01.02.020101.A";
    orcamento(h, "I", 1000);
    orcamento(h, "R", 200);
    orcamento(h, "A", 50);
    documento({h, 300});
    documento({h, 70, "2025-12-20"});
    documento({h, 90, "2026-04-01", "P", "+", QVariant()});
    campo("l_contai")->setText("01");
    campo("l_contaf")->setText("01");
    campo("txtResponsavel")->setText("Maria Silva");
    janela->findChild<Edatas*>("edatDataEmissao")->setConteudoAMD("2007-03-05");

    RespostasDialogo cancela;
    EXPECT_EQ(imprime(cancela, {0}), nullptr);
    EXPECT_EQ(cancela.titulos(), QStringList{"Diário de Movimentos do Orçamento"});
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida");
    EXPECT_EQ(Alerta.Opcao1, "&Ecran");
    EXPECT_EQ(Alerta.Opcao2, "&Impressora");
    EXPECT_EQ(responsavel(), "Ana Sousa");

    RespostasDialogo r;
    const DocumentoImpressao* doc = imprime(r);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.vistos(), 1);
    EXPECT_EQ(responsavel(), "Maria Silva");
    ASSERT_EQ(doc->numeroPaginas(), 2);
    const FonteTexto T9{"Times New Roman", 9};
    const FonteTexto T10{"Times New Roman", 10};
    const auto textos = Formulario::textos(*doc, 1, Formulario::MargensJob);
    EXPECT_TRUE(Formulario::contem(
        textos, {
                    {"Região", {"Arial", 12, true}, 98.5, 27, Alinha::Centro},
                    {"Mapa da Despesa em conta do Capítulo 01 do Orçamento da Z.E.V.", {"Arial", 10, true}, 98.5,
                     64, Alinha::Centro},
                    {"010101.A", T9, 37.5, 100, Alinha::Centro},
                    {"020101.A", T9, 37.5, 105, Alinha::Centro},
                    {"1.150,00", T9, 66, 105, Alinha::Direita},
                    {"300,00", T9, 88, 105, Alinha::Direita},
                    {"0,00", T9, 110, 105, Alinha::Direita},
                    {"300,00", T9, 176, 105, Alinha::Direita},
                    {"Ponta Delgada , 5 de Março de 2007", T10, 125, 267, Alinha::Centro},
                    {"Maria Silva", T10, 125, 277, Alinha::Centro},
                }));
    // Five movement headings of chapter 01, then TOTAL 2 mm below.
    EXPECT_TRUE(Formulario::contem(textos, {{"TOTAL", {"Times New Roman", 9, true}, 22.5, 127, Alinha::Centro}}));
    for (const Formulario::Texto& t : textos)
        EXPECT_FALSE(t.texto.startsWith("Página")) << t.texto.toStdString();

    // Reopened, the window offers the name printed last.
    abreJanela();
    EXPECT_EQ(campo("txtResponsavel")->text(), "Maria Silva");

    // A range without movement headings prints nothing and says nothing,
    // but the name is kept.
    campo("l_contai")->setText("01.03");
    campo("l_contaf")->setText("01.04");
    campo("txtResponsavel")->setText("Rui Costa");
    RespostasDialogo vazio;
    EXPECT_EQ(imprime(vazio), nullptr);
    EXPECT_EQ(vazio.vistos(), 1);
    EXPECT_EQ(responsavel(), "Rui Costa");
}

// A year whose budget cannot be read: the error, and no document.
TEST_F(JanelaMapaTribunal, FalhaDaLeitura)
{
    administra("DROP TABLE movplano");
    campo("l_contai")->setText("01");
    campo("l_contaf")->setText("01");
    RespostasDialogo r;
    EXPECT_EQ(imprime(r), nullptr);
    ASSERT_EQ(r.vistos(), 2);
    EXPECT_TRUE(r.textos().at(1).size() > 0);
}
