#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

#include <memory>

class CriterioListagem;
class Edatas;

// "Contas de Gerência": the management accounts map, model 8, over a range
// of headings and a period, with the date of issue written at the foot of
// each page.
class frmImpContasGerencia : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static frmImpContasGerencia* abre();

    CriterioListagem* RubricaInicial; // l_contai, l_tituloi, UM
    CriterioListagem* RubricaFinal;   // l_contaf, l_titulof, DOIS
    Edatas* edatEmissao;

protected:
    // Both headings and both dates given, each refusal with its focus.
    bool valida() override;
    // The prompt, the rows and the document.
    bool executa() override;

private:
    explicit frmImpContasGerencia(std::unique_ptr<Ligacao> ligacao);
};
