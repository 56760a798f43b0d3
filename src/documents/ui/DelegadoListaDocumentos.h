#pragma once

#include <QStyledItemDelegate>

// How the documents list shows its stored values: dates as "dd-mm-yyyy",
// the amount with two decimals and the regional separators, the withholding
// as a plain number with the regional decimal sign; amounts right-aligned.
// The columns are those of ListaDocumentos.
class DelegadoListaDocumentos : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text of a cell as the grid shows it.
    static QString texto(int coluna, const QVariant& valor);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};
