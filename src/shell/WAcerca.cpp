/*
 * Builds a fixed-size window from a logo, centred contact lines and a closing button, and puts it
 * in its corner whenever it is shown.
 */
#include "shell/WAcerca.h"

#include "controls/DesenhoLogotipo.h"
#include "shell/Janelas.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WAcerca::WAcerca(QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Acerca de"));
    PoeIcone(this);
    auto* imagem = new QLabel(this);
    imagem->setPixmap(DesenhoLogotipo::logotipo(QSize(320, 120)));
    imagem->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(imagem);
    // These are UTF-8 bytes, hence fromUtf8 in the loop; a further entry becomes a further centred
    // label.
    const char* linhas[] = {"Avenida Central, 100", "1000-001 Lisboa", "Tel. 210 000 000 - Fax 210 000 001",
                            "www.exemplo.pt - geral@exemplo.pt"};
    for (const char* linha : linhas) {
        auto* t = new QLabel(QString::fromUtf8(linha), this);
        t->setAlignment(Qt::AlignCenter);
        l->addWidget(t);
    }
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    QFont f = fechar->font();
    f.setBold(true);
    fechar->setFont(f);
    connect(fechar, &QPushButton::clicked, this, [this] { Janelas::fecha(this); });
    l->addWidget(fechar, 0, Qt::AlignCenter);
    // The layout holds the window at its size hint, so a longer line widens it and the user cannot
    // resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

void WAcerca::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Janelas::colocaNoCanto(this);
}
