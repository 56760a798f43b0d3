#pragma once

#include <QStyledItemDelegate>

// The editor of a VAT rate: a number with the regional decimal separator (or
// "."), an optional minus sign and at most four decimals. Keys that would
// make anything else are not typed; a pasted rate is read whole, blanks and
// a spreadsheet cell's line break around it, and one the cell cannot hold is
// refused with a message.
class DelegadoTaxa : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};
