#include "AjudaContasGerencia.h"
#include "AjudaJanelas.h"
#include "DiaCorrente.h"
#include "Formulario.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/Alert.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "maps/ui/frmImpContasGerencia.h"
#include "shell/WOrvandel.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Formulario::Alinha;

namespace {

// Read before any case: a day the windows may propose is this or a later one.
const QDate Hoje = QDate::currentDate();
const QString Chave = QStringLiteral("mnuImpMapaGerencia");

class JanelaContasGerencia : public ContasGerenciaTeste {
protected:
    void SetUp() override
    {
        ContasGerenciaTeste::SetUp();
        Sql::executa(*db, "DELETE FROM configura");
        Sql::executa(*db, "INSERT INTO configura (CAB1, CAB2, CAB3, CAB4, CAB5, local) VALUES "
                          "('Região', 'Secretaria', 'Direcção', 'Serviço', '', 'Ponta Delgada')");
        RegistaPrograma();
        abreJanela();
    }
    void TearDown() override
    {
        janela.reset();
        ContasGerenciaTeste::TearDown();
    }

    void abreJanela()
    {
        janela.reset();
        std::unique_ptr<QWidget> w = AjudaJanelas::abre(Chave);
        janela.reset(qobject_cast<frmImpContasGerencia*>(w.release()));
        ASSERT_NE(janela, nullptr);
    }
    QLineEdit* campo(const char* nome) const { return janela->findChild<QLineEdit*>(nome); }
    QLabel* titulo(const char* nome) const { return janela->findChild<QLabel*>(nome); }
    Edatas* data(const char* nome) const { return janela->findChild<Edatas*>(nome); }
    QPushButton* imprimir() const { return janela->findChild<QPushButton*>("l_imprimir"); }

    // The name of the control that has the focus (a date field's own name).
    static QString foco() { return AjudaJanelas::nomeDoControlo(QApplication::focusWidget()); }

    // "&Imprimir" with the answers given; the document previewed, or null.
    const DocumentoImpressao* imprime(RespostasDialogo& r, std::initializer_list<int> respostas = {1})
    {
        return AjudaJanelas::imprime(imprimir(), r, respostas);
    }

    std::unique_ptr<frmImpContasGerencia> janela;
};

} // namespace

// The menu entry opens "Contas de Gerência" at the top left, of its size,
// with a close box, on the whole chart and the open year up to today, the
// date of issue today; tag "1" on every control that takes the focus, none
// on the lookup buttons. Chosen again it comes forward as it was; "&Saida"
// closes it. An empty chart leaves the range empty.
TEST_F(JanelaContasGerencia, AbreComOsValoresIniciais)
{
    janela.reset();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe(Chave);
    QMdiSubWindow* sub = principal.janela(Chave);
    ASSERT_NE(sub, nullptr);
    QWidget* w = sub->widget();
    EXPECT_EQ(w->objectName(), "frmImpContasGerencia");
    EXPECT_EQ(sub->windowTitle(), "Contas de Gerência");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->size(), QSize(Ecra::px(9060), Ecra::px(3630)));
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    const std::pair<const char*, const char*> valores[] = {
        {"l_contai", "01"}, {"l_tituloi", "Capítulo Um"}, {"l_contaf", "02.01.01.010101.A"},
        {"l_titulof", "Outro capítulo"}};
    for (const auto& [nome, valor] : valores) {
        const QObject* c = w->findChild<QObject*>(nome);
        ASSERT_NE(c, nullptr) << nome;
        EXPECT_EQ(c->property("text").toString(), QString::fromUtf8(valor)) << nome;
    }
    EXPECT_EQ(w->findChild<QLineEdit*>("l_contai")->maxLength(), 20);
    EXPECT_EQ(w->findChild<Edatas*>("L_DATAI")->Conteudo(), "01-01-2026");
    EXPECT_THAT(w->findChild<Edatas*>("L_DATAF")->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
    EXPECT_THAT(w->findChild<Edatas*>("edatEmissao")->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
    QStringList legendas;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy())
            legendas << l->text();
    legendas.sort();
    EXPECT_EQ(legendas, (QStringList{"Da Rúbrica.:", "Data Final.:", "Data Inicial.....:", "Data de Emissão..:",
                                     "À Rúbrica..:"}));
    for (const char* n : {"l_contai", "l_contaf", "L_DATAI", "L_DATAF", "edatEmissao", "l_imprimir", "l_saida"})
        EXPECT_EQ(EDivTeclado::Tag(w->findChild<QWidget*>(n)), "1") << n;
    for (const char* n : {"UM", "DOIS"})
        EXPECT_EQ(EDivTeclado::Tag(w->findChild<QPushButton*>(n)), "") << n;

    w->findChild<QLineEdit*>("l_contai")->setText("01.01");
    principal.escolhe(Chave);
    EXPECT_EQ(principal.janela(Chave), sub);
    EXPECT_EQ(w->findChild<QLineEdit*>("l_contai")->text(), "01.01");
    QPointer<QMdiSubWindow> fechada = sub;
    w->findChild<QPushButton*>("l_saida")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());
    principal.close();

    Sql::executa(*db, "DELETE FROM plano");
    abreJanela();
    for (const char* nome : {"l_contai", "l_contaf"})
        EXPECT_EQ(campo(nome)->text(), "") << nome;
    for (const char* nome : {"l_tituloi", "l_titulof"})
        EXPECT_EQ(titulo(nome)->text(), "") << nome;
}

// Enter walks from the first heading through the dates to the buttons; Esc
// on the first heading does nothing, on the last it goes back.
TEST_F(JanelaContasGerencia, TeclasEnterEEsc)
{
    const QStringList ordem = {"l_contai", "l_contaf", "L_DATAI", "L_DATAF", "edatEmissao", "l_imprimir",
                               "l_saida"};
    campo("l_contai")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(foco(), "l_contai");
    QStringList vistos{foco()};
    RespostasDialogo r;
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        vistos << foco();
    }
    EXPECT_EQ(vistos, ordem);
    data("edatEmissao")->txtData->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(foco(), "L_DATAF");
    campo("l_contaf")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(foco(), "l_contai");
    EXPECT_EQ(r.vistos(), 0);
}

// Leaving a heading: one on file (of any kind) shows its title; one not on
// file (a leading blank included: sought as typed) gives its message in a
// plain box, empties the title and takes the focus back with its text; a
// field left blank keeps the title it showed.
TEST_F(JanelaContasGerencia, RubricasAoSair)
{
    struct Caso {
        const char* campo;
        QString escrito;
        QString titulo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"l_contai", "01.01", "Divisão Um", ""},
        {"l_contai", "01.02.01.010101.a", "Rendas", ""},
        {"l_contai", "1", "", "Rúbrica Inicial Inexistente...!"},
        {"l_contai", " 01", "", "Rúbrica Inicial Inexistente...!"},
        {"l_contai", "", "antes", ""},
        {"l_contaf", "01", "Capítulo Um", ""},
        {"l_contaf", "09", "", "Rúbrica Final Inexistente...!"},
        {"l_contaf", "   ", "antes", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " \"" + c.escrito.toStdString() + "\"");
        const bool inicial = QString(c.campo) == u"l_contai";
        QLineEdit* k = campo(c.campo);
        QLabel* t = titulo(inicial ? "l_tituloi" : "l_titulof");
        t->setText("antes");
        k->setText(c.escrito);
        k->setFocus();
        QApplication::processEvents();
        RespostasDialogo r;
        QMessageBox::Icon icone = QMessageBox::Critical;
        r.responde([&](QDialog& d) {
            icone = static_cast<QMessageBox&>(d).icon();
            return 0;
        });
        imprimir()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(k->text(), c.escrito);
        EXPECT_EQ(t->text(), c.titulo);
        EXPECT_EQ(r.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(icone, QMessageBox::NoIcon);
        }
        EXPECT_EQ(k->hasFocus(), !c.mensagem.isEmpty());
    }
}

// The refusals of "&Imprimir", in their order, each in a plain box with its
// focus, before any question.
TEST_F(JanelaContasGerencia, RecusasAoImprimir)
{
    struct Caso {
        const char* inicial;
        const char* final;
        const char* dataInicial;
        const char* dataFinal;
        QString mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"  ", "", "", "", "Rúbrica Inicial não definida...! ", "l_contai"},
        {"01", " ", "", "", "Rúbrica Final não definida...! ", "l_contaf"},
        {"01", "01", "", "", "Data Inicial Não definida...!", "L_DATAI"},
        {"01", "01", "2026-01-01", "", "Data Final Não definida...!", "L_DATAF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        imprimir()->setFocus();
        campo("l_contai")->setText(c.inicial);
        campo("l_contaf")->setText(c.final);
        data("L_DATAI")->setConteudoAMD(c.dataInicial);
        data("L_DATAF")->setConteudoAMD(c.dataFinal);
        RespostasDialogo r;
        QMessageBox::Icon icone = QMessageBox::Critical;
        r.responde([&](QDialog& d) {
            icone = static_cast<QMessageBox&>(d).icon();
            return 0;
        });
        fechaPrevisoes();
        imprimir()->click();
        QApplication::processEvents();
        EXPECT_EQ(r.textos(), QStringList{c.mensagem});
        EXPECT_EQ(icone, QMessageBox::NoIcon);
        EXPECT_EQ(foco(), c.foco);
        EXPECT_EQ(previsao(), nullptr);
    }
}

// The prompt asks under "Listagem do Plano" with "Ecran" and "Impressora";
// its cancel prints nothing. The screen previews a page per heading of the
// range with supplier lines, the worked sheet on one line; a second print
// builds the document again. A range without such headings shows an empty
// document and says nothing.
TEST_F(JanelaContasGerencia, Imprime)
{
    const QString h = "01.01.01.010101.A";
    linha({h, "0000000012", 100, "2026-03-10", "+", 4, 10});
    linha({h, "0000000012", 50, "2026-03-10", "+", 1, 5});
    linha({h, "0000000012", 25, "2026-03-10"});
    linha({"01.02.01.010101.A", "0000000003", 80, "2026-05-05"});
    campo("l_contai")->setText("01");
    campo("l_contaf")->setText("01");
    data("L_DATAF")->setConteudoAMD("2026-12-31");
    data("edatEmissao")->setConteudoAMD("2007-03-05");

    RespostasDialogo cancela;
    EXPECT_EQ(imprime(cancela, {0}), nullptr);
    EXPECT_EQ(cancela.titulos(), QStringList{"Listagem do Plano"});
    EXPECT_EQ(Alerta.Messa, "Tipo de Impressão Pretendida");
    EXPECT_EQ(Alerta.Opcao1, "Ecran");
    EXPECT_EQ(Alerta.Opcao2, "Impressora");

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        RespostasDialogo r;
        const DocumentoImpressao* doc = imprime(r);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(r.vistos(), 1);
        EXPECT_EQ(doc->nome, "Contas de Gerência");
        ASSERT_EQ(doc->numeroPaginas(), 2);
        const FonteTexto T10{"Times New Roman", 10};
        const FonteTexto T10N{"Times New Roman", 10, true};
        const FonteTexto T7{"Times New Roman", 7};
        EXPECT_TRUE(Formulario::contem(
            Formulario::textos(*doc, 1, Formulario::MargensJob),
            {
                {"Região", {"Arial", 12, true}, 98.5, 27, Alinha::Centro},
                {"Gerência deste 01 de Janeiro de 2026 a 31 de Dezembro de 2026", T10N, 0, 60},
                {"010101.A - Pessoal", T10N, 32, 72},
                {"0000000012", T10, 5, 94},
                {"175,00", T10, 57, 94, Alinha::Direita},
                {"5,00", T10, 87, 94, Alinha::Direita},
                {"10,00", T10, 177.3, 94, Alinha::Direita},
                {"Página  1", T7, 189, 263, Alinha::Direita},
                {"Ponta Delgada, 05 de Março de 2007", T10, 98.5, 268, Alinha::Centro},
            }));
        EXPECT_TRUE(Formulario::contem(Formulario::textos(*doc, 2, Formulario::MargensJob),
                                       {{"010101.A - Rendas", T10N, 32, 72},
                                        {"Total :", T10N, 5, 258},
                                        {"80,00", T10N, 57, 258, Alinha::Direita},
                                        {"Página  2", T7, 189, 263, Alinha::Direita}}));
    }

    campo("l_contai")->setText("02");
    campo("l_contaf")->setText("09");
    RespostasDialogo vazio;
    const DocumentoImpressao* doc = imprime(vazio);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(vazio.vistos(), 1);
    ASSERT_EQ(doc->numeroPaginas(), 1);
    EXPECT_TRUE(doc->pagina(1).itens.empty());
}

// Sheet lines that cannot be read: the error, and no document.
TEST_F(JanelaContasGerencia, FalhaDaLeitura)
{
    administra("DROP TABLE movfolha");
    RespostasDialogo r;
    EXPECT_EQ(imprime(r), nullptr);
    ASSERT_EQ(r.vistos(), 2);
    EXPECT_FALSE(r.textos().at(1).isEmpty());
}
