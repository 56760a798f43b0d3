#include "controls/ControlosJanela.h"

#include "controls/Ecra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setProperty("Tag", QStringLiteral("0"));
    return l;
}

QLabel* legenda(const QString& texto, QWidget* pai, const QFont& fonte)
{
    QLabel* l = rotulo(texto, pai);
    l->setFont(fonte);
    return l;
}

QLabel* caixa(QWidget* pai, const char* nome, int larguraMinima)
{
    auto* l = controlo<QLabel>(pai, nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(Ecra::px(315));
    l->setMinimumWidth(larguraMinima);
    l->setProperty("Tag", QStringLiteral("0"));
    return l;
}

} // namespace ControlosJanela
