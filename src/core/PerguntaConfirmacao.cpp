/*
 * Shows a message box with the captions that are not blank and turns the button clicked into a
 * number.
 */
#include "core/PerguntaConfirmacao.h"

#include "core/Dialogo.h"
#include "core/MainMod.h"

#include <QMessageBox>
#include <QPushButton>

int PerguntaConfirmacao(const QString& titulo, const QString& mensagem, const QString& opcao1,
                        const QString& opcao2)
{
    QMessageBox caixa(QMessageBox::NoIcon, titulo, mensagem);
    PoeIcone(&caixa);
    // A blank caption leaves a null pointer, which matches nothing below, since the clicked button
    // is compared only when there is one.
    QPushButton* b1 = opcao1.trimmed().isEmpty() ? nullptr : caixa.addButton(opcao1, QMessageBox::AcceptRole);
    QPushButton* b2 = opcao2.trimmed().isEmpty() ? nullptr : caixa.addButton(opcao2, QMessageBox::AcceptRole);
    caixa.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    const int resultado = Dialogo::executa(caixa);
    // A test's answer comes as the result; a user's as the button clicked.
    if (caixa.clickedButton()) {
        if (caixa.clickedButton() == b1)
            return 1;
        if (caixa.clickedButton() == b2)
            return 2;
        return 0;
    }
    // Without a clicked button, a result other than 1 or 2 counts as cancelled.
    return (resultado == 1 || resultado == 2) ? resultado : 0;
}
