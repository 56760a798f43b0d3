/*
 * Sorts a list by clicks on its header through a proxy placed between the view and its model, so
 * the model's own rows never move. View rows and model rows thus differ once sorted, and an index
 * from the view must be mapped back before it is used on the model.
 */
#include "sheets/ui/OrdenacaoLista.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTreeView>

namespace {

// Shown texts in Portuguese order, without regard to case; texts that differ
// only in case or accents keep a fixed order.
class OrdemTexto : public QSortFilterProxyModel {
public:
    explicit OrdemTexto(QObject* pai) : QSortFilterProxyModel(pai) { colacao_.setCaseSensitivity(Qt::CaseInsensitive); }

protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        const QString ta = a.data().toString();
        const QString tb = b.data().toString();
        const int c = colacao_.compare(ta, tb);
        // Texts the collation holds equal, such as "Ana" and "ana", fall back to plain character
        // order.
        return c != 0 ? c < 0 : ta < tb;
    }

private:
    QCollator colacao_{QLocale(QLocale::Portuguese, QLocale::Portugal)};
};

} // namespace

OrdenacaoLista::OrdenacaoLista(QTreeView* vista, QAbstractItemModel* modelo)
    : QObject(vista)
    , vista_(vista)
    , ordenado_(new OrdemTexto(this))
{
    ordenado_->setSourceModel(modelo);
    vista->setModel(ordenado_);
    // The view's own sorting stays off, so that a click is handled by ordena alone.
    vista->setSortingEnabled(false);
    QHeaderView* cabecalho = vista->header();
    cabecalho->setSectionsClickable(true);
    cabecalho->setSortIndicatorShown(false);
    connect(cabecalho, &QHeaderView::sectionClicked, this, &OrdenacaoLista::ordena);
}

void OrdenacaoLista::ordena(int coluna)
{
    // One direction serves all columns: a click on another column flips it too.
    ordem_ = 1 - ordem_;
    const Qt::SortOrder sentido = ordem_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenado_->sort(coluna, sentido);
    vista_->header()->setSortIndicatorShown(true);
    vista_->header()->setSortIndicator(coluna, sentido);
}

void OrdenacaoLista::enche(const std::function<void()>& enche)
{
    const int coluna = ordenado_->sortColumn();
    // Keeps the proxy from sorting again at each row added; one sort follows the filling.
    ordenado_->setDynamicSortFilter(false);
    enche();
    // The column is -1 until a first sort, and the model's order then stays.
    if (coluna >= 0)
        ordenado_->sort(coluna, ordenado_->sortOrder());
    ordenado_->setDynamicSortFilter(true);
}

int OrdenacaoLista::linhaDoModelo(const QModelIndex& daVista) const
{
    if (!daVista.isValid())
        return -1;
    return ordenado_->mapToSource(daVista).row();
}

int OrdenacaoLista::linhaActual() const { return linhaDoModelo(vista_->currentIndex()); }
