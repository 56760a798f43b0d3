/*
 * A timer looks once a second at the active modal widget and gives a newly seen one a deadline.
 * Past it, the box's text becomes a test failure and the box is dismissed. This needs a running
 * event loop, which a modal box's exec() supplies.
 */
#include "CaixaEsquecida.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

CaixaEsquecida::CaixaEsquecida(int segundos) : segundos_(segundos)
{
    relogio_.setInterval(1000);
    connect(&relogio_, &QTimer::timeout, this, &CaixaEsquecida::verifica);
    relogio_.start();
}

void CaixaEsquecida::verifica()
{
    QWidget* agora = QApplication::activeModalWidget();
    if (agora != caixa_) {
        caixa_ = agora;
        prazo_ = QDeadlineTimer(std::chrono::seconds(segundos_));
        return;
    }
    // Null when no box is up.
    if (!caixa_ || !prazo_.hasExpired())
        return;
    QString texto;
    if (auto* m = qobject_cast<QMessageBox*>(caixa_.data())) {
        texto = m->text();
    } else {
        QStringList textos;
        for (QLabel* l : caixa_->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                textos << l->text();
        texto = textos.join(QStringLiteral(" | "));
    }
    ADD_FAILURE() << "Caixa sem resposta há " << segundos_ << " s: \"" << caixa_->windowTitle().toStdString()
                  << "\": " << texto.toStdString();
    if (auto* d = qobject_cast<QDialog*>(caixa_.data()))
        d->reject();
    else
        caixa_->close();
    // Forgotten, a box that outlives its closing counts as new at the next look, with a full term
    // again.
    caixa_.clear();
}
