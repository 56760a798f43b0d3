#include "controls/FiltroSaida.h"
#include "controls/Valor.h"

#include "QtGTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// What the windows' handlers saw: the leave checks run, the focus events a
// window's own filter met, and the text each check read from the window.
struct Visto {
    int saidas = 0;
    int focos = 0;
    QStringList lido;
};

// Counts the focus events of the fields it watches, as a window's own event
// filter would answer them.
class FiltroJanela : public QObject {
public:
    explicit FiltroJanela(Visto& v, QObject* pai) : QObject(pai), v_(v) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            ++v_.focos;
        return false;
    }

private:
    Visto& v_;
};

// A dialog as the program makes them: its fields first, then the leave
// check that reads a field made before the one it watches.
class Janela : public QDialog {
public:
    explicit Janela(Visto& v, QWidget* pai = nullptr) : QDialog(pai), v_(v)
    {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(quantia), static_cast<QWidget*>(caixa)})
            l->addWidget(w);
        FiltroSaida::Accoes accoes;
        accoes.sai = [this](QWidget*) {
            ++v_.saidas;
            v_.lido << nome->text();
        };
        auto* filtro = new FiltroSaida(std::move(accoes), this);
        filtro->vigia(caixa);
        auto* proprio = new FiltroJanela(v_, this);
        caixa->installEventFilter(proprio);
        connect(quantia, &Valor::evalLostFocus, this, [this] { v_.lido << nome->text(); });
    }

    QLineEdit* nome = new QLineEdit(QStringLiteral("Papel"));
    Valor* quantia = new Valor;
    QCheckBox* caixa = new QCheckBox(QStringLiteral("IVA incluído"));

private:
    Visto& v_;
};

void activa(QWidget* janela)
{
    janela->show();
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
}

} // namespace

// A window destroyed with the focus on a watched field: Qt hands the focus
// on as the field goes, after the fields made before it went; none of the
// window's handlers answers it. Whether the window was hidden first (a
// dialog closed by its access key, destroyed before the focus moved on) or
// is destroyed as it shows.
TEST(Destruicao, JanelaDestruidaComOFocoNumCampoVigiadoNaoOVerifica)
{
    for (const bool escondida : {true, false}) {
        SCOPED_TRACE(escondida ? "escondida antes" : "destruída à vista");
        Visto v;
        auto janela = std::make_unique<Janela>(v);
        activa(janela.get());
        janela->caixa->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(janela->caixa->hasFocus());
        if (escondida)
            janela->hide();
        const int focos = v.focos;
        janela.reset();
        EXPECT_EQ(v.saidas, 0);
        EXPECT_EQ(v.focos, focos);
        EXPECT_TRUE(v.lido.isEmpty()) << v.lido.join(u',').toStdString();
    }
}

// What it must leave alone: the user leaving the field of a live window, and
// a live window beside one being destroyed, with a field of its own inside
// a part that another window's end does not touch.
TEST(Destruicao, JanelaVivaVerificaOCampoQueOUtilizadorDeixa)
{
    Visto v;
    Janela janela(v);
    activa(&janela);
    janela.caixa->setFocus(Qt::TabFocusReason);
    janela.nome->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(v.saidas, 1);
    EXPECT_EQ(v.lido, QStringList{QStringLiteral("Papel")});

    // Another window made and destroyed meanwhile changes nothing here.
    {
        Visto outro;
        Janela passageira(outro, &janela);
        activa(&passageira);
        passageira.caixa->setFocus(Qt::TabFocusReason);
    }
    activa(&janela);
    janela.caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(janela.caixa, Qt::Key_Space);
    EXPECT_TRUE(janela.caixa->isChecked());
    janela.nome->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(v.saidas, 2);
}

// A part of a window destroyed on its own (a subwindow closed inside the
// main one): its fields answer nothing as it goes, the rest of the window
// goes on answering the user.
TEST(Destruicao, ParteDestruidaNaoVerificaORestoDaJanelaSim)
{
    Visto v;
    QWidget principal;
    auto* l = new QVBoxLayout(&principal);
    auto* fora = new QLineEdit(&principal);
    l->addWidget(fora);
    QPointer<Janela> parte = new Janela(v, &principal);
    parte->setWindowFlags(Qt::Widget);
    l->addWidget(parte);
    activa(&principal);
    parte->caixa->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(parte->caixa->hasFocus());
    delete parte;
    EXPECT_EQ(v.saidas, 0);
    EXPECT_TRUE(v.lido.isEmpty());

    Visto w;
    auto* segunda = new Janela(w, &principal);
    segunda->setWindowFlags(Qt::Widget);
    l->addWidget(segunda);
    segunda->show();
    segunda->caixa->setFocus(Qt::TabFocusReason);
    fora->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.saidas, 1);
}
