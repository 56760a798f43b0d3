#pragma once

#include "sheets/TotaisRubrica.h"

#include <QDialog>

#include <vector>

class OrdenacaoLista;
class QPushButton;
class QStandardItemModel;
class QTreeView;

// "Totais por Rúbrica": the sums of a sheet by heading, shown modally by the
// payment-sheet window.
class WTotRub : public QDialog {
    Q_OBJECT
public:
    WTotRub(const std::vector<TotalRubrica>& totais, QWidget* pai = nullptr);

    QTreeView* Rubricas;
    QStandardItemModel* ModeloRubricas;
    OrdenacaoLista* OrdemRubricas;
    QPushButton* Fechar;
};
