/*
 * Builds a fixed-size dialog listing heading totals in a two-column grid, all of it in the
 * constructor. The columns are described on the model and applied to the view, then one row per
 * total goes in through the sorting helper's fill call. Each amount is held as formatted text, not
 * as a number.
 */
#include "sheets/ui/WTotRub.h"

#include "controls/EDiv.h"
#include "controls/ColunasGrelha.h"
#include "controls/Ecra.h"
#include "controls/PoeIcone.h"
#include "sheets/ui/OrdenacaoLista.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

WTotRub::WTotRub(const std::vector<TotalRubrica>& totais, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Totais por Rúbrica"));
    PoeIcone(this);
    const QFont negrito = Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true);

    Rubricas = new QTreeView(this);
    Rubricas->setFont(negrito);
    Rubricas->setRootIsDecorated(false);
    Rubricas->setAllColumnsShowFocus(true);
    Rubricas->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rubricas->setSelectionMode(QAbstractItemView::SingleSelection);
    Rubricas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two columns must exist from the start: setHeaderData has no effect on a section the
    // model does not have.
    ModeloRubricas = new QStandardItemModel(0, 2, this);
    ModeloRubricas->setHeaderData(0, Qt::Horizontal, QStringLiteral("Rúbrica"));
    ModeloRubricas->setHeaderData(1, Qt::Horizontal, QStringLiteral("Valor Total"));
    ModeloRubricas->setHeaderData(1, Qt::Horizontal, QVariant(Qt::AlignRight | Qt::AlignVCenter),
                                  Qt::TextAlignmentRole);
    OrdemRubricas = new OrdenacaoLista(Rubricas, ModeloRubricas);
    // The descriptions go on the model before aplica, which is given only the view.
    ColunasGrelha::descreve(ModeloRubricas, 0, ColunasGrelha::codigo(20).comLargura(2300));
    ColunasGrelha::descreve(ModeloRubricas, 1, ColunasGrelha::montante(3).comLargura(2000));
    ColunasGrelha::aplica(Rubricas);
    OrdemRubricas->enche([&] {
        for (const TotalRubrica& t : totais) {
            // Three decimals, matching the montante(3) that describes this column.
            auto* valor = new QStandardItem(Diversos.FDNum(t.total, 3));
            valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // appendRow takes ownership of both items.
            ModeloRubricas->appendRow({new QStandardItem(t.conta), valor});
        }
    });

    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Fechar->setFont(negrito);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(Fechar);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 4, 4);
    l->addWidget(Rubricas, 1);
    l->addLayout(baixo);
    // The height is 4050 - 360 = 3690 before conversion to pixels. This comes after the layout is
    // filled, because minimumSizeHint depends on it; where the contents need more room in either
    // direction, the larger measure wins.
    setFixedSize(QSize(Ecra::px(5430), Ecra::px(4050) - Ecra::px(360)).expandedTo(minimumSizeHint()));
}
