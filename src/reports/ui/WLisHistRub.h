#pragma once

#include "printing/JanelaListagem.h"

#include <memory>

class CriterioListagem;
class Ligacao;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Listagem do Histórico das Rúbricas": prints the period history of the
// headings with budget movements in a range of codes, for one cost centre or
// all. It opens on the first and last heading with budget movements; each end
// of the range is checked against them when it is left, the cost centre
// against its table as typed.
class WLisHistRub : public JanelaListagem {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WLisHistRub* abre();
    ~WLisHistRub() override;

    // The cost centre the print takes: "" (every one) when "&Todos" is
    // ticked or the field is empty.
    QString centro() const;

    QLineEdit* ContaIni;
    QPushButton* UM;
    QLabel* l_tituloi;
    QLineEdit* ContaFim;
    QPushButton* DOIS;
    QLabel* l_titulof;
    CriterioListagem* CentroCusto; // L_TODOS, CCusto, TRES and l_dccusto
    QCheckBox* L_TODOS;
    QLineEdit* CCusto;
    QPushButton* TRES;
    QLabel* l_dccusto;
    QCheckBox* L_DIVIDE; // read by nothing: the print is the same either way

protected:
    bool valida() override;
    bool executa() override;
    // The print runs on its own (executa): the layout follows the control
    // code read after the destination is chosen.
    DescricaoListagem descricao() const override { return {}; }
    std::vector<LinhaListagem> calculaLinhas() override { return {}; }
    void showEvent(QShowEvent* evento) override;

private:
    explicit WLisHistRub(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    // An end of the range: its check on leaving and its pick list.
    void extremo(QLineEdit* campo, QPushButton* botao, QLabel* titulo, const QString& mensagem);

    std::unique_ptr<Ligacao> ligacao_;
};
