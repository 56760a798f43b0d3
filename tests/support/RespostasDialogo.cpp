/*
 * Registers itself as the responder for modal boxes, notes each box's text and title, then answers
 * from the queue in order.
 */
#include "RespostasDialogo.h"

#include <QDialog>
#include <QMessageBox>

RespostasDialogo::RespostasDialogo()
{
    Dialogo::defineRespondedor([this](QDialog& d) { return trata(d); });
}

RespostasDialogo::~RespostasDialogo() { Dialogo::defineRespondedor({}); }

void RespostasDialogo::responde(int resultado)
{
    fila_.push_back([resultado](QDialog&) { return resultado; });
}

void RespostasDialogo::responde(std::function<int(QDialog&)> accao) { fila_.push_back(std::move(accao)); }

int RespostasDialogo::trata(QDialog& d)
{
    if (auto* caixa = qobject_cast<QMessageBox*>(&d))
        textos_ << caixa->text();
    else
        textos_ << d.windowTitle();
    titulos_ << d.windowTitle();
    if (fila_.empty())
        return 0;
    // Taken off the queue before it runs, so a box the answer itself opens gets the next one.
    auto accao = std::move(fila_.front());
    fila_.pop_front();
    return accao(d);
}
