#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The "Imprimindo..." box shown while a document is built, with a button
// that asks the listing to stop. One box at a time, loaded by the first
// ActInfo of a document and unloaded by the print job.
class WVSProcessando : public QDialog {
    Q_OBJECT

public:
    // Shows or refreshes the box, lets pending events through and answers
    // whether to go on. The answer is taken before the events run, so a
    // cancel is answered by the next call.
    static bool ActInfo(const QString& strInfoPags, const QString& Titulo);
    // Closes the box; the next ActInfo starts a new one that goes on.
    static void Descarrega();
    // The box on screen, if any.
    static WVSProcessando* instancia();

    QLabel* lblTitulo = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdCancelar = nullptr;
    bool continuar() const { return continuar_; }

protected:
    void reject() override;

private:
    WVSProcessando();
    void cancela();

    bool continuar_ = true;
};
