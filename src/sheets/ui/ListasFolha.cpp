#include "sheets/ui/ListasFolha.h"

#include "controls/EDiv.h"
#include "controls/Ecra.h"
#include "sheets/ui/WFOLHA.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace ListasFolha {

QTreeView* lista(QWidget* pai)
{
    auto* v = new QTreeView(pai);
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setItemsExpandable(false);
    v->setAllColumnsShowFocus(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->header()->setStretchLastSection(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return v;
}

// Gives the model its columns and the view their widths.
void colunas(QStandardItemModel* modelo, QTreeView* vista, std::initializer_list<DefinicaoColuna> definicoes)
{
    modelo->setColumnCount(int(definicoes.size()));
    // Widths were drawn for a smaller screen font: never narrower than the
    // title, or than the sample.
    const QFontMetrics medida = vista->fontMetrics();
    int i = 0;
    for (const DefinicaoColuna& d : definicoes) {
        const QString titulo = QString::fromUtf8(d.titulo);
        modelo->setHeaderData(i, Qt::Horizontal, titulo);
        modelo->setHeaderData(i, Qt::Horizontal, QVariant(d.alinhamento | Qt::AlignVCenter), Qt::TextAlignmentRole);
        int largura = std::max(Ecra::px(d.largura), medida.horizontalAdvance(titulo) + 16);
        if (d.amostra)
            largura = std::max(largura, medida.horizontalAdvance(QString::fromUtf8(d.amostra)) + 12);
        vista->setColumnWidth(i, largura);
        ++i;
    }
}

void colunasDocumentos(QStandardItemModel* modelo, QTreeView* vista)
{
    colunas(modelo, vista,
            {{"Fornecedor", 1200, Qt::AlignLeft, "0000000000"},
             {"Nome do Fornecedor", 2500, Qt::AlignLeft},
             {"Ti", 400, Qt::AlignLeft},
             {"Número", 1100, Qt::AlignLeft},
             {"Valor", 1400, Qt::AlignRight},
             {"Data", 1100, Qt::AlignHCenter, "00-00-0000"},
             {"Rúbrica", 1800, Qt::AlignLeft},
             {"CCusto", 1440, Qt::AlignLeft}});
}

QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento)
{
    auto* c = new QStandardItem(texto);
    c->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return c;
}

// One row of DocAp or DocLF.
QList<QStandardItem*> linha(const FolhaPagamento::LinhaDocumento& l)
{
    QList<QStandardItem*> r;
    r.reserve(WFOLHA::NumColunas);
    r << celula(l.fornecedor) << celula(l.nome) << celula(l.tipo) << celula(l.numero)
      << celula(Diversos.FDNum(l.valor, 2), Qt::AlignRight) << celula(Diversos.GData(l.data), Qt::AlignHCenter)
      << celula(l.rubrica) << celula(l.centroCusto);
    r[WFOLHA::ColValor]->setData(QVariant::fromValue<qlonglong>(l.valor.bruto()), WFOLHA::PapelMontante);
    return r;
}

// A rule run under the busy pointer; its error is shown once the pointer is
} // namespace ListasFolha
