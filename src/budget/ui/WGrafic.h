#pragma once

#include "budget/SeriesGrafico.h"

#include <QWidget>

#include <memory>

class Ligacao;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Análise Gráfica do Movimento do Orçamento": the user chooses one cost
// centre or all and one movement heading or all; "&Processar" sums the
// budget movements and the spending of the selection month by month, in
// thousands, and shows them in the chart window.
class WGrafic : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WGrafic* abre();
    ~WGrafic() override;

    // The selection as the boxes and fields hold it.
    SelecaoGrafico selecao() const;
    // Fill GraficoOrcamento and GraficoExecucao from the selection; false
    // after showing why they could not be read.
    bool VOrc();
    bool VExec();
    void processa(); // "&Processar"

    QCheckBox* TCCusto;
    QLineEdit* CCusto;
    QCheckBox* TContas;
    QLineEdit* CConta;
    QPushButton* Processar;
    QPushButton* P1;
    QPushButton* P2;
    QPushButton* Fechar;
    QLabel* DCCusto;
    QLabel* DConta;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WGrafic(std::unique_ptr<Ligacao> ligacao);
    void constroi();

    std::unique_ptr<Ligacao> ligacao_;
};
