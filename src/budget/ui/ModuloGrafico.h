#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

// The bar charts, built as a plug-in of their own (publ_grafico, loaded
// through Modulo): the program maps the chart library only once a user
// opens a chart.
class ModuloGrafico {
public:
    struct Serie {
        QString nome;
        QList<double> valores; // one a category
    };

    virtual ~ModuloGrafico() = default;
    // A new, empty chart view (a QChartView) with its legend on the right.
    virtual QWidget* cria(QWidget* pai) = 0;
    // Shows the series as groups of bars over the categories, under the
    // title, against a value axis with its title: the axis from the lowest
    // value (0 at most) to the highest, in round numbers.
    virtual void mostra(QWidget* grafico, const QString& titulo, const QStringList& categorias,
                        const QList<Serie>& series, const QString& tituloValores) = 0;
};

#define ModuloGrafico_iid "pt.publ.ModuloGrafico/1"
Q_DECLARE_INTERFACE(ModuloGrafico, ModuloGrafico_iid)
