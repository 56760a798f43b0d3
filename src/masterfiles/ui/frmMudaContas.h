#pragma once

#include "masterfiles/MudancaRubricas.h"

#include <QWidget>

#include <memory>

class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Alterar rubricas já processadas": moves movements of payment sheets and
// commitments to another heading and cost centre.
class frmMudaContas : public QWidget {
    Q_OBJECT
public:
    // Makes the day's safety copy first; null, after saying why, when the
    // copy or the connection cannot be made.
    static frmMudaContas* abre();
    ~frmMudaContas() override;

    void Pesquisar();
    void Atribuir();
    void Processar();

    // The layout's size, widened to what the list needs.
    QSize sizeHint() const override;

    QRadioButton* optCativos;
    QRadioButton* optCativosAutomaticos;
    QRadioButton* optExecutado;
    QLineEdit* CConta;
    QPushButton* P2;
    QLabel* DConta;
    QLineEdit* CCusto;
    QPushButton* P1;
    QLabel* DCCusto;
    QLineEdit* txtNumFolha;
    QPushButton* cmdPesquisar;
    QTreeWidget* Folhas;
    QLineEdit* l_conta;
    QPushButton* um;
    QLabel* l_titulo;
    QLineEdit* l_ccusto;
    QPushButton* dois;
    QLabel* l_dccusto;
    QPushButton* cmdAtribuir;
    QPushButton* cmdProcessar;

private:
    explicit frmMudaContas(std::unique_ptr<Ligacao> ligacao);
    MudancaRubricas::Modo modo() const;
    void limpa();
    void saiConta(bool destino);
    void saiCusto(bool destino);
    void mostraDestino();

    std::unique_ptr<Ligacao> ligacao_;
    QList<MudancaRubricas::Candidato> candidatos_; // one per list row, in order
};
