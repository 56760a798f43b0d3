#include "budget/ui/WGrafic1.h"

#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "printing/cPrinter.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QMenu>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int Paisagem = 1; // the print job's landscape orientation

// "Jan" to "Dez": the first three letters of the month names.
QStringList rotulosMeses()
{
    QStringList r;
    for (int m = 1; m <= 12; ++m)
        r << NomesMeses.value(m).left(3);
    return r;
}

QBarSet* serie(const QString& nome, const MesesGrafico& meses)
{
    auto* s = new QBarSet(nome);
    for (int m = 1; m <= 12; ++m)
        s->append(meses[size_t(m)].paraDouble());
    return s;
}

} // namespace

WGrafic1::WGrafic1(QWidget* pai)
    : QWidget(pai, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , grafico_(new QChart)
{
    setWindowTitle(QStringLiteral("Gráfico Processado"));
    PoeIcone(this);
    Grafico = new QChartView(grafico_, this);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Grafico->setRenderHint(QPainter::Antialiasing);
    grafico_->legend()->setVisible(true);
    grafico_->legend()->setAlignment(Qt::AlignRight);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Grafico);
    setMinimumSize(760, 480);

    MImp = new QMenu(QStringLiteral("imp"), this);
    MImp->setObjectName(QStringLiteral("MImp"));
    QAction* i1 = MImp->addAction(QStringLiteral("Imprimir"));
    i1->setObjectName(QStringLiteral("i1"));
    connect(i1, &QAction::triggered, this, &WGrafic1::imprime);
    Grafico->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grafico, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { MImp->popup(Grafico->mapToGlobal(ponto)); });
}

void WGrafic1::mostra(const QString& titulo, const MesesGrafico& orcamentado, const MesesGrafico& executado)
{
    grafico_->removeAllSeries();
    for (QAbstractAxis* eixo : grafico_->axes())
        grafico_->removeAxis(eixo);

    auto* barras = new QBarSeries;
    barras->append(serie(QStringLiteral("Orçamentado"), orcamentado));
    barras->append(serie(QStringLiteral("Executado"), executado));
    grafico_->addSeries(barras);

    auto* meses = new QBarCategoryAxis;
    meses->append(rotulosMeses());
    grafico_->addAxis(meses, Qt::AlignBottom);
    barras->attachAxis(meses);
    auto* valores = new QValueAxis;
    valores->setTitleText(QStringLiteral("Valores Contos"));
    grafico_->addAxis(valores, Qt::AlignLeft);
    barras->attachAxis(valores);
    // A selection without movements still shows its axis from 0.
    double minimo = 0;
    double maximo = 0;
    for (int m = 1; m <= 12; ++m) {
        for (const MesesGrafico* s : {&orcamentado, &executado}) {
            minimo = std::min(minimo, (*s)[size_t(m)].paraDouble());
            maximo = std::max(maximo, (*s)[size_t(m)].paraDouble());
        }
    }
    valores->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
    valores->applyNiceNumbers();
    grafico_->setTitle(titulo);
}

bool WGrafic1::preparaImpressao(cPrinter& job, const QString& destino)
{
    const QImage imagem = Grafico->grab().toImage();
    if (job.Init(nullptr, windowTitle(), 0, destino, Paisagem) != 0)
        return false;
    job.setPrintPageNumbers(false);
    // As large as the page takes, in the proportions of the screen.
    const double largura = job.MX();
    const double altura = job.MY();
    const double escala = std::min(largura / imagem.width(), altura / imagem.height());
    const int16_t n = job.PNewImg(imagem);
    job.PDrawImg(n, 0, 0, imagem.width() * escala, imagem.height() * escala);
    return true;
}

void WGrafic1::imprime()
{
    cPrinter job;
    if (preparaImpressao(job, QStringLiteral("P")))
        job.Show();
}
