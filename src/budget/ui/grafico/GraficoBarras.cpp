/*
 * Draws bar charts with Qt Charts, in two steps: one call creates an empty view, and another fills
 * it. The chart lives in the widget handed back to the caller, not in this object, so one object
 * can serve several charts and each can be filled repeatedly.
 */
#include "budget/ui/grafico/GraficoBarras.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

QWidget* GraficoBarras::cria(QWidget* pai)
{
    auto* grafico = new QChart;
    auto* vista = new QChartView(grafico, pai);
    vista->setRenderHint(QPainter::Antialiasing);
    grafico->legend()->setVisible(true);
    grafico->legend()->setAlignment(Qt::AlignRight);
    return vista;
}

void GraficoBarras::mostra(QWidget* grafico, const QString& titulo, const QStringList& categorias,
                           const QList<Serie>& series, const QString& tituloValores)
{
    auto* vista = qobject_cast<QChartView*>(grafico);
    if (!vista)
        return;
    QChart* c = vista->chart();
    // Old series and axes go first; otherwise a second call would add to the earlier chart.
    c->removeAllSeries();
    for (QAbstractAxis* eixo : c->axes())
        c->removeAxis(eixo);

    auto* barras = new QBarSeries;
    // A selection without movements still shows its axis from 0.
    double minimo = 0;
    double maximo = 0;
    for (const Serie& s : series) {
        auto* conjunto = new QBarSet(s.nome);
        for (const double v : s.valores) {
            conjunto->append(v);
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        }
        barras->append(conjunto);
    }
    c->addSeries(barras);

    auto* eixoCategorias = new QBarCategoryAxis;
    eixoCategorias->append(categorias);
    c->addAxis(eixoCategorias, Qt::AlignBottom);
    barras->attachAxis(eixoCategorias);
    auto* valores = new QValueAxis;
    valores->setTitleText(tituloValores);
    c->addAxis(valores, Qt::AlignLeft);
    barras->attachAxis(valores);
    // Values 5 and 8 give a range of 0 to 8, and -3 and -1 give -3 to 0. Without values, or with
    // zeros only, it becomes 0 to 1, so the axis has a height.
    valores->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
    valores->applyNiceNumbers();
    c->setTitle(titulo);
}
