/*
 * Shows two monthly series in a chart view made by the plug-in and prints that view as a picture.
 * The constructor obtains the view, and mostra converts the amounts and passes them to the plug-in
 * with the month labels. Printing goes from the context menu through imprime to preparaImpressao,
 * which grabs the widget as it stands on screen, so the page carries what mostra last drew.
 */
#include "budget/ui/WGrafic1.h"

#include "budget/ui/ModuloGrafico.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"
#include "printing/cPrinter.h"

#include <QMenu>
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

ModuloGrafico::Serie serie(const QString& nome, const MesesGrafico& meses)
{
    ModuloGrafico::Serie s{nome, {}};
    // Months index the array directly from 1 to 12, and position 0 is not read. The values come
    // out in the same order as rotulosMeses, so January is first in both.
    for (int m = 1; m <= 12; ++m)
        s.valores << meses[size_t(m)].paraDouble();
    return s;
}

} // namespace

// Only a reference to the plug-in is kept, so it must outlive this window.
WGrafic1::WGrafic1(ModuloGrafico& modulo, QWidget* pai)
    : QWidget(pai, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , modulo_(modulo)
{
    setWindowTitle(QStringLiteral("Gráfico Processado"));
    PoeIcone(this);
    Grafico = modulo_.cria(this);
    Grafico->setObjectName(QStringLiteral("Grafico"));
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
    modulo_.mostra(Grafico, titulo, rotulosMeses(),
                   {serie(QStringLiteral("Orçamentado"), orcamentado), serie(QStringLiteral("Executado"), executado)},
                   QStringLiteral("Valores Contos"));
}

bool WGrafic1::preparaImpressao(cPrinter& job, const QString& destino)
{
    const QImage imagem = Grafico->grab().toImage();
    // Init reports success as 0; with any other result nothing is drawn on the job.
    if (job.Init(nullptr, windowTitle(), 0, destino, Paisagem) != 0)
        return false;
    job.setPrintPageNumbers(false);
    // As large as the page takes, in the proportions of the screen.
    const double largura = job.MX();
    const double altura = job.MY();
    // The smaller ratio makes both sides fit. An 800 by 400 image on a 1000 by 900 page gives 1.25
    // and 2.25; 1.25 is used and the drawing measures 1000 by 500.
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
