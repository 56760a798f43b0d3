#include "controls/ControlosJanela.h"

#include "controls/Ecra.h"
#include "controls/RotuloFixo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace ControlosJanela {

QLineEdit* texto(QWidget* pai, const char* nome, int limite, int largura)
{
    auto* t = controlo<QLineEdit>(pai, nome);
    t->setMaxLength(limite);
    t->setFixedWidth(largura);
    t->setProperty("Tag", QStringLiteral("1"));
    return t;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = controlo<QPushButton>(pai, nome);
    b->setText(legenda);
    return b;
}

QPushButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = botao(pai, nome, legenda);
    b->setFixedSize(Ecra::px(375), Ecra::px(315));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QLabel* rotulo(const QString& texto, QWidget* pai, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    l->setProperty("Tag", QStringLiteral("0"));
    l->setBuddy(campo);
    return l;
}

void larguraCodigo(QLineEdit* campo, int tamanho)
{
    const bool curto = tamanho > 0 && tamanho <= 8;
    const int letras = curto ? tamanho + 2 : std::min(tamanho, 30);
    // The room a line edit keeps around its text: its text margins, two
    // pixels on either side, and the frame the style draws.
    const QMargins m = campo->textMargins();
    QStyleOptionFrame o;
    o.initFrom(campo);
    o.lineWidth = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, campo);
    const QSize texto(campo->fontMetrics().horizontalAdvance(QString(letras, u'W')) + m.left() + m.right() + 4,
                      campo->fontMetrics().height());
    const int largura = campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, texto, campo).width();
    if (curto)
        campo->setFixedWidth(largura);
    else
        campo->setMinimumWidth(largura);
}

void larguraFixa(QWidget* controlo, int twips)
{
    controlo->setFixedWidth(std::max(Ecra::px(twips), controlo->sizeHint().width()));
}

QLabel* legenda(const QString& texto, QWidget* pai, const QFont& fonte, const QColor& cor)
{
    QLabel* l = rotulo(texto, pai);
    l->setFont(fonte);
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return l;
}

QLabel* caixa(QWidget* pai, const char* nome, int larguraMinima)
{
    QLabel* l = larguraMinima > 0 ? controlo<RotuloFixo>(pai, nome) : controlo<QLabel>(pai, nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(Ecra::px(315));
    l->setMinimumWidth(larguraMinima);
    l->setProperty("Tag", QStringLiteral("0"));
    return l;
}

} // namespace ControlosJanela
