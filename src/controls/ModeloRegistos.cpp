/*
 * Serves records held in memory to a view as plain text, each column finding its value by field
 * name, and replaces them only as a whole list.
 */
#include "controls/ModeloRegistos.h"

ModeloRegistos::ModeloRegistos(QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas))
{
}

void ModeloRegistos::defineLinhas(QList<QSqlRecord> linhas)
{
    // The reset makes attached views drop their indexes, the current row included, so a caller
    // must choose the current row again afterwards.
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int ModeloRegistos::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

int ModeloRegistos::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloRegistos::data(const QModelIndex& indice, int papel) const
{
    if (papel != Qt::DisplayRole || !indice.isValid() || indice.row() >= linhas_.size()
        || indice.column() >= colunas_.size())
        return {};
    // An unknown field name gives an invalid value, which shows as empty text just as Null does.
    const QVariant v = linhas_.at(indice.row()).value(colunas_.at(indice.column()).coluna);
    return v.isNull() ? QString() : v.toString();
}

QVariant ModeloRegistos::headerData(int seccao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && seccao >= 0 && seccao < colunas_.size() && papel != Qt::DisplayRole)
        return colunas_.at(seccao).medida.papel(papel);
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal)
        return seccao >= 0 && seccao < colunas_.size() ? QVariant(colunas_.at(seccao).titulo) : QVariant();
    return QString(); // the record selectors carry no numbers
}
