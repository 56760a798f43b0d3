/*
 * Stacks two arrow buttons without gaps and forwards their clicks as signals; it holds no value of
 * its own.
 */
#include "controls/SobeDesce.h"

#include <QToolButton>
#include <QVBoxLayout>

SobeDesce::SobeDesce(QWidget* parent)
    : QWidget(parent), Sobe(new QToolButton(this)), Desce(new QToolButton(this))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (QToolButton* b : {Sobe, Desce}) {
        // Clicking an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down repeats clicked, and so the signal.
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFixedWidth(16);
        l->addWidget(b);
    }
    Sobe->setArrowType(Qt::UpArrow);
    Desce->setArrowType(Qt::DownArrow);
    setFixedWidth(16);
    connect(Sobe, &QToolButton::clicked, this, &SobeDesce::sobe);
    connect(Desce, &QToolButton::clicked, this, &SobeDesce::desce);
}
