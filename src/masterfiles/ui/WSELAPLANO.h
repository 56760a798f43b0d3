#pragma once

#include "masterfiles/ListagemPlano.h"
#include "printing/JanelaListagem.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Listagem do Plano de Contas": the headings of a range of codes, of every
// kind or of one.
class WSELAPLANO : public JanelaListagem {
    Q_OBJECT
public:
    // Opens on the chart's first and last headings (both empty for an empty
    // chart, or when the chart cannot be read, after the error message).
    explicit WSELAPLANO(QWidget* pai = nullptr);

    ListagemPlano::Tipo tipo() const;

    QLineEdit* CodContaI;
    QLineEdit* DesContaI;
    QPushButton* PesqIni;
    QLineEdit* CodContaF;
    QLineEdit* DesContaF;
    QPushButton* PesqFim;
    QCheckBox* Todas;
    QCheckBox* Movimento;
    QCheckBox* Intermedia;
    QCheckBox* Base;

protected:
    DescricaoListagem descricao() const override;
    std::vector<LinhaListagem> calculaLinhas() override;
    bool valida() override;
    bool executa() override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;
};
