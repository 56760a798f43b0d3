#pragma once

#include "controls/Dialogo.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

// Answers the program's modal boxes in place of the user while it lives.
// Each box takes the next queued answer (a result code, or a function that
// works the dialog and returns its result); with the queue empty a box
// answers 0. The texts and titles of the message boxes seen are kept.
class RespostasDialogo {
public:
    RespostasDialogo();
    ~RespostasDialogo();
    RespostasDialogo(const RespostasDialogo&) = delete;
    RespostasDialogo& operator=(const RespostasDialogo&) = delete;

    void responde(int resultado);
    void responde(std::function<int(QDialog&)> accao);

    // Text of each box seen: a message box's text, else the dialog's title.
    const QStringList& textos() const { return textos_; }
    const QStringList& titulos() const { return titulos_; }
    int vistos() const { return int(textos_.size()); }

private:
    int trata(QDialog& d);

    std::deque<std::function<int(QDialog&)>> fila_;
    QStringList textos_;
    QStringList titulos_;
};
