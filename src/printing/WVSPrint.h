#pragma once

#include <QDialog>

class ControloImpressao;
class VistaPrevisao;
class QAction;
class QComboBox;
class QGroupBox;
class QPushButton;
class QToolBar;

// The preview window of one document: it holds the control the print job
// records the document on, shows its pages, pages and zooms through them and
// prints them. A top-level window of its own; closing it discards the
// document.
class WVSPrint : public QDialog {
    Q_OBJECT

public:
    explicit WVSPrint(QWidget* pai = nullptr);

    // Refreshes the page caption and the page buttons from the control.
    void ActLabelPag();

    ControloImpressao* VP = nullptr;
    VistaPrevisao* vista = nullptr;
    QToolBar* ToolBar = nullptr;
    QAction* accSair = nullptr;
    QAction* accOpcoes = nullptr;
    QAction* accImprimir = nullptr;
    QAction* accProcurar = nullptr;
    QAction* accExportar = nullptr;
    QGroupBox* fraButPag = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QGroupBox* fraZoom = nullptr;
    QComboBox* cmbZoom = nullptr;

    // Zoom list entry of a zoom mode, and back.
    static int indiceDeZoom(int modo);
    static int zoomDeIndice(int indice);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void activa();
    void escolheZoom(int indice);
    void zoomDoControlo();
    void mostraPagina(int n);

    bool activado_ = false;
    bool actualizando_ = false;
};
