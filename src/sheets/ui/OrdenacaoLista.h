#pragma once

#include <QModelIndex>
#include <QObject>

#include <functional>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QTreeView;

// Sorting of a list of the sheet windows by a click on a column header. The
// list has one direction for all its columns, which flips on every click, so
// the first click sorts descending. Rows compare by their shown texts
// (amounts and dates too). Until the first click the rows stand in the order
// they were added; after it the chosen column and direction hold when the
// list is refilled.
class OrdenacaoLista : public QObject {
    Q_OBJECT
public:
    // Puts itself between the model and the view.
    OrdenacaoLista(QTreeView* vista, QAbstractItemModel* modelo);

    // The list's direction: 0 ascending, 1 descending (0 before any click).
    int ordem() const { return ordem_; }
    // What a header click does.
    void ordena(int coluna);
    // Refills the list through `enche`, sorting once at the end rather than
    // at every row added.
    void enche(const std::function<void()>& enche);

    // The model's row of an index of the view; -1 for none.
    int linhaDoModelo(const QModelIndex& daVista) const;
    // The model's row of the view's current row; -1 for none.
    int linhaActual() const;

private:
    QTreeView* vista_;
    QSortFilterProxyModel* ordenado_;
    int ordem_ = 0;
};
