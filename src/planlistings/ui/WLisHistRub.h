#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

class CriterioListagem;
class QCheckBox;
class QLineEdit;

// "Listagem do Histórico das Rúbricas": prints the period history of the
// headings with budget movements in a range of codes, for one cost centre or
// all. It opens on the first and last heading with budget movements; each end
// of the range is checked against them when it is left, the cost centre
// against its table as typed. No period.
class WLisHistRub : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WLisHistRub* abre();

    // The cost centre the print takes: "" (every one) when "&Todos" is
    // ticked or the field is empty.
    QString centro() const;

    CriterioListagem* RubricaInicial; // ContaIni, "&1" and l_tituloi
    CriterioListagem* RubricaFinal;   // ContaFim, "&2" and l_titulof
    CriterioListagem* CentroCusto;    // L_TODOS, CCusto, "&3" and l_dccusto
    QLineEdit* ContaIni;
    QLineEdit* ContaFim;
    QLineEdit* CCusto;
    QCheckBox* L_TODOS;
    QCheckBox* L_DIVIDE; // read by nothing: the print is the same either way

protected:
    bool valida() override;
    bool executa() override;

private:
    explicit WLisHistRub(std::unique_ptr<Ligacao> ligacao);
};
