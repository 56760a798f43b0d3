#pragma once

#include "budget/ui/ModuloGrafico.h"

#include <QObject>

// The chart plug-in: bar charts drawn with Qt Charts.
class GraficoBarras : public QObject, public ModuloGrafico {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ModuloGrafico_iid)
    Q_INTERFACES(ModuloGrafico)
public:
    QWidget* cria(QWidget* pai) override;
    void mostra(QWidget* grafico, const QString& titulo, const QStringList& categorias, const QList<Serie>& series,
                const QString& tituloValores) override;
};
