/*
 * Acts on whatever control it is given or finds focused: selects text, sets row selection or flips
 * check marks, and does nothing where the control is missing or of another kind.
 */
#include "controls/FuncoesJanela.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void SeleccionaTexto()
{
    QWidget* w = QApplication::focusWidget();
    // An editable combo box is handled through its inner line edit; one without a line edit
    // matches no branch below and is left alone.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        w = combo->lineEdit();
    if (auto* linha = qobject_cast<QLineEdit*>(w)) {
        if (!linha->text().trimmed().isEmpty())
            linha->setSelection(0, int(linha->text().size()));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        if (!spin->text().trimmed().isEmpty())
            spin->selectAll();
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(w)) {
        if (!plano->toPlainText().trimmed().isEmpty())
            plano->selectAll();
    } else if (auto* rico = qobject_cast<QTextEdit*>(w)) {
        if (!rico->toPlainText().trimmed().isEmpty())
            rico->selectAll();
    }
}

void ListViewLinhaInteira(QAbstractItemView* lista)
{
    if (lista)
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void InverteSelecaoLista(QAbstractItemView* lista)
{
    if (!lista || !lista->model())
        return;
    QAbstractItemModel* m = lista->model();
    for (int linha = 0; linha < m->rowCount(lista->rootIndex()); ++linha) {
        const QModelIndex i = m->index(linha, 0, lista->rootIndex());
        // Only a full check counts as marked, so a partly checked row becomes checked. A row
        // without a check state reads as 0, which is unchecked, and the model is asked to check
        // it.
        const bool marcado = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        m->setData(i, marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
}
