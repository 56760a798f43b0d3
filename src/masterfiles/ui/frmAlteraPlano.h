#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// "Alteração do Plano": replaces the leading part of heading codes across
// the chart and the tables that hold its headings.
class frmAlteraPlano : public QWidget {
    Q_OBJECT
public:
    frmAlteraPlano();

    void Alterar();

    QLabel* lblInfo;
    QLineEdit* txtOrigem;
    QLineEdit* txtDestino;
    QPushButton* cmdAlterar;
    QPushButton* saida;
};
