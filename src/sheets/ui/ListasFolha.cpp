#include "sheets/ui/ListasFolha.h"

#include "controls/EDiv.h"
#include "sheets/ui/WFOLHA.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>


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

void colunas(QStandardItemModel* modelo, QTreeView* vista, std::initializer_list<DefinicaoColuna> definicoes)
{
    modelo->setColumnCount(int(definicoes.size()));
    int i = 0;
    for (const DefinicaoColuna& d : definicoes) {
        modelo->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(d.titulo));
        modelo->setHeaderData(i, Qt::Horizontal, QVariant(d.alinhamento | Qt::AlignVCenter), Qt::TextAlignmentRole);
        ColunasGrelha::descreve(modelo, i, d.medida);
        ++i;
    }
    ColunasGrelha::aplica(vista);
}

void colunasDocumentos(QStandardItemModel* modelo, QTreeView* vista)
{
    // The supplier's code stands beside the tick of an added document or the
    // clip of a linked line.
    using namespace ColunasGrelha;
    Coluna fornecedor = codigo(8).comLargura(1200);
    fornecedor.icone = true;
    colunas(modelo, vista,
            {{"Fornecedor", Qt::AlignLeft, fornecedor},
             {"Nome do Fornecedor", Qt::AlignLeft, texto().comLargura(2500)},
             {"Ti", Qt::AlignLeft, codigo(2).comLargura(400)},
             {"Número", Qt::AlignLeft, codigo(12).comLargura(1100)},
             {"Valor", Qt::AlignRight, montante().comLargura(1400)},
             {"Data", Qt::AlignHCenter, data().comLargura(1100)},
             {"Rúbrica", Qt::AlignLeft, codigo(20).comLargura(1800)},
             {"CCusto", Qt::AlignLeft, codigo(5).comLargura(1440)}});
    // The layout's widths fit every column in the list; where this font needs
    // more, the list (and the window) is wider rather than cut a column.
    vista->setMinimumWidth(larguraMinima(vista));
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
    if (l.registo != 0)
        r[WFOLHA::ColTipo]->setData(QVariant::fromValue<qlonglong>(l.registo), WFOLHA::PapelRegisto);
    return r;
}

// A rule run under the busy pointer; its error is shown once the pointer is
} // namespace ListasFolha
