#pragma once

#include <QStyledItemDelegate>

// The editor of a VAT rate: a number with the regional decimal separator (or
// "."), an optional minus sign and at most four decimals.
class DelegadoTaxa : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};
