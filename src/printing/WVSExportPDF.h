#pragma once

#include <QDialog>
#include <QString>

class ControloImpressao;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RotuloCaminho;

// The "Selecione o Destino :" dialog of the preview: saves the document
// shown as a PDF file on disk, or sends it as the one attachment of an
// e-mail. It remembers per user (section "WVSExportPDF") the folder of the
// last export to disk ("LastPathPDF", ending with "/") and the last
// recipients typed ("Mail").
class WVSExportPDF : public QDialog {
    Q_OBJECT

public:
    // Exports the control's document, named by the caption of the window
    // that holds the control; returns when the dialog has closed.
    static void ShowExport(ControloImpressao* VPrinter);

    explicit WVSExportPDF(ControloImpressao* VPrinter, QWidget* pai = nullptr);

    // The folder proposed when none was remembered, or the one remembered is
    // gone: the user's documents, made when missing, else the home folder.
    static QString pastaOmissao();

    QRadioButton* optDisco = nullptr;
    QFrame* fraDisco = nullptr;
    RotuloCaminho* lblPath = nullptr; // the whole path; a long one shown cut in the middle
    QPushButton* cmdPath = nullptr;
    QRadioButton* optMail = nullptr;
    QFrame* fraMail = nullptr;
    QLineEdit* txtMail = nullptr;
    QPushButton* cmdPM = nullptr;
    QPushButton* cmdExportar = nullptr;
    QPushButton* cmdCancelar = nullptr;

public slots:
    void done(int r) override;

private:
    void escolheDestino();
    void escolheFicheiro();
    void escolheContactos();
    void exporta();
    bool escreve(const QString& alvo, bool privado);

    ControloImpressao* VPrinter_;
    QString nome_;        // the document's name
    QString pastaInicial_; // the save dialog's folder
};
