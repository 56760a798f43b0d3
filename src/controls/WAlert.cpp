/*
 * Puts a question with up to three buttons and hands the answer back as the dialog's result.
 * prepara fills in the texts, hides the options that have no caption and places the focus, so it
 * has to run before the box is shown. Every button's click goes through responde, which closes the
 * box, and valida then checks the result against the buttons that were on offer.
 */
#include "controls/WAlert.h"

#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

WAlert::WAlert(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Label1(new QLabel(this))
    , Command1(new QPushButton(this))
    , Command2(new QPushButton(this))
    , Command4(new QPushButton(QStringLiteral("&Cancelar"), this))
    , retorno(new QLabel(QStringLiteral("0"), this))
{
    PoeIcone(this);
    setObjectName(QStringLiteral("WAlert"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command4->setObjectName(QStringLiteral("Command4"));
    retorno->setObjectName(QStringLiteral("retorno"));
    // It is in no layout, so if it were visible it would be drawn over the box's top left corner.
    retorno->hide();

    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(p);
    Label1->setMinimumSize(Ecra::px(4815), Ecra::px(735));

    auto* grelha = new QGridLayout(this);
    grelha->setContentsMargins(Ecra::px(240), Ecra::px(120), Ecra::px(240), Ecra::px(120));
    grelha->setHorizontalSpacing(Ecra::px(105));
    grelha->addWidget(Label1, 0, 0, 1, 3);
    int coluna = 0;
    for (QPushButton* b : {Command1, Command2, Command4}) {
        // At least the form's width, wider where a caption needs it.
        b->setMinimumWidth(Ecra::px(1455));
        b->setFixedHeight(Ecra::px(495));
        // Enter presses the focused button; there is no fixed default one.
        b->setAutoDefault(true);
        b->setDefault(false);
        QSizePolicy sp = b->sizePolicy();
        // A hidden button would otherwise give up its column, and the remaining ones would move
        // and the window shrink.
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
        grelha->addWidget(b, 1, coluna++);
    }
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command4);
    grelha->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { responde(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { responde(2); });
    // The same 0 as QDialog::Rejected, so a box closed by rejection counts as cancelled too.
    connect(Command4, &QPushButton::clicked, this, [this] { responde(0); });
}

void WAlert::prepara(const QString& titulo, const QString& mensagem, const QString& opcao1,
                     const QString& opcao2)
{
    Label1->setText(mensagem);
    Command1->setVisible(!opcao1.trimmed().isEmpty());
    Command2->setVisible(!opcao2.trimmed().isEmpty());
    Command1->setText(opcao1);
    Command2->setText(opcao2);
    setWindowTitle(titulo);
    // Focus on the first visible button in tab order.
    for (QPushButton* b : {Command1, Command2, Command4}) {
        // isHidden and not isVisible: before the box is shown no child is visible yet. Command4 is
        // never hidden here, so the loop always finds a button.
        if (!b->isHidden()) {
            b->setFocus();
            break;
        }
    }
}

int16_t WAlert::valida(int resultado) const
{
    // A result of 2 when opcao2 was blank falls through to 0, as cancelling does.
    if (resultado == 1 && !Command1->isHidden())
        return 1;
    if (resultado == 2 && !Command2->isHidden())
        return 2;
    return 0;
}

void WAlert::keyPressEvent(QKeyEvent* e)
{
    // Only a button answers this box: Esc must not close it.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void WAlert::responde(int resposta)
{
    // Written before done, so that whoever hears the dialog finish already reads the new answer.
    retorno->setText(QString::number(resposta));
    done(resposta);
}
