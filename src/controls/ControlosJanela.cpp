#include "controls/ControlosJanela.h"

#include "controls/Ecra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ControlosJanela {

QLineEdit* texto(QWidget* pai, const char* nome, int limite, int largura)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setMaxLength(limite);
    t->setFixedWidth(largura);
    t->setProperty("Tag", QStringLiteral("1"));
    return t;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QPushButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = botao(pai, nome, legenda);
    b->setFixedSize(Ecra::px(375), Ecra::px(315));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setProperty("Tag", QStringLiteral("0"));
    return l;
}

} // namespace ControlosJanela
