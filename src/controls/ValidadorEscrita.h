#pragma once

#include <QPointer>
#include <QValidator>

class Colagem;
class QLineEdit;

// The validator of a line edit whose typed keys a validator checks while what
// is pasted, dropped or inserted goes to the field's paste rule (Colagem):
// Qt's validator alone drops a paste it does not take, a cell copied from a
// spreadsheet with its line break for one, with no word to the user. The
// rule (defined on Colagem::de(linha)) reads the text whole and shows it or
// refuses it with a message.
class ValidadorEscrita : public QValidator {
    Q_OBJECT
public:
    // `teclas` checks what is typed; the validator takes it over.
    ValidadorEscrita(QValidator* teclas, QLineEdit* linha);

    State validate(QString& texto, int& posicao) const override;
    void fixup(QString& texto) const override;

    // What `teclas` says of a text, whoever changed it: for the rule.
    State validaEscrito(QString texto) const;

private:
    QValidator* teclas_;
    QPointer<Colagem> colagem_;
};
