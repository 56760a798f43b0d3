/*
 * Wraps a table window in a dialog that takes over its title and its size. Since reject is
 * overridden to do nothing, fecha ends the dialog through done.
 */
#include "controls/DialogoTabela.h"

#include "controls/EDiv.h"
#include "controls/JanelaTabela.h"
#include "controls/PoeIcone.h"

#include <QVBoxLayout>

DialogoTabela::DialogoTabela(JanelaTabela* janela, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(janela->windowTitle());
    PoeIcone(this);
    auto* disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->addWidget(janela);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    disposicao->setSizeConstraint(QLayout::SetFixedSize);
    janela->show();
    adjustSize();
    Diversos.CenterForm(this);
}

void DialogoTabela::fecha() { done(QDialog::Accepted); }

void DialogoTabela::reject() {}

void DialogoTabela::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Again with its frame, which only the shown dialog has.
    Diversos.CenterForm(this);
}
