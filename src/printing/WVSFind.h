#pragma once

#include <QDialog>

class ControloImpressao;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The "Procurar" dialog of the preview: each press of "&Procurar" turns the
// preview to the next hit of a text within a range of pages, brings it into
// view and, when asked, frames it in red on the page. It stays open until
// "&Cancelar"; each opening starts afresh.
class WVSFind : public QDialog {
    Q_OBJECT

public:
    // Searches the control's document from page PagIni to page PagFim, the
    // preview that owns the control following each hit; returns when the
    // dialog is closed.
    static void ShowProcurar(ControloImpressao* VPrinter, int PagIni, int PagFim);

    explicit WVSFind(ControloImpressao* VPrinter, QWidget* pai = nullptr);

    QLineEdit* txtPagIni = nullptr;
    QLineEdit* txtPagFim = nullptr;
    QLineEdit* txtTexto = nullptr;
    QCheckBox* chkMarca = nullptr;
    QCheckBox* chkDifMn = nullptr;
    QPushButton* cmdProcurar = nullptr;
    QPushButton* cmdCancelar = nullptr;

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    void procura();
    void marca(int pagina, const QRectF& rect);
    // The walk starts again at the top of the first page.
    void recomeca();

    ControloImpressao* VPrinter_;
    int ultimaPagina_ = 1; // page of the last hit, or of the last move
    double posicao_ = 0;   // bottom of the last hit on its page; 0 for its top
};
