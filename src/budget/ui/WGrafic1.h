#pragma once

#include "budget/SeriesGrafico.h"

#include <QString>
#include <QWidget>

class ModuloGrafico;
class QMenu;
class cPrinter;

// "Gráfico Processado": the twelve months of the budget movements and of the
// spending of a selection, as two series of bars in thousands, drawn by the
// chart plug-in. A right click offers "Imprimir", which prints the chart as
// it shows.
class WGrafic1 : public QWidget {
    Q_OBJECT
public:
    explicit WGrafic1(ModuloGrafico& modulo, QWidget* pai = nullptr);

    // Draws the two series (months 1 to 12) under the title.
    void mostra(const QString& titulo, const MesesGrafico& orcamentado, const MesesGrafico& executado);

    // The chart as shown, on one landscape page of the print job ("P" for the
    // printer, "S" for the preview); false when the job could not start.
    bool preparaImpressao(cPrinter& job, const QString& destino);
    void imprime(); // "Imprimir": on the default printer

    QWidget* Grafico; // the plug-in's chart view
    QMenu* MImp;

private:
    ModuloGrafico& modulo_;
};
