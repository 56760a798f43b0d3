#include "controls/ValidadorEscrita.h"

#include "controls/Colagem.h"

#include <QLineEdit>

ValidadorEscrita::ValidadorEscrita(QValidator* teclas, QLineEdit* linha)
    : QValidator(linha), teclas_(teclas), colagem_(Colagem::de(linha))
{
    teclas_->setParent(this);
}

QValidator::State ValidadorEscrita::validate(QString& texto, int& posicao) const
{
    // Text set from code, and anything but typing, is not the keys' to judge:
    // a paste reaches the rule, which answers for it.
    if (colagem_ && !colagem_->aEscrever())
        return Acceptable;
    return teclas_->validate(texto, posicao);
}

void ValidadorEscrita::fixup(QString& texto) const { teclas_->fixup(texto); }

QValidator::State ValidadorEscrita::validaEscrito(QString texto) const
{
    int posicao = int(texto.size());
    return teclas_->validate(texto, posicao);
}
