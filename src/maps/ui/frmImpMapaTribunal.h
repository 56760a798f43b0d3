#pragma once

#include "planlistings/ui/JanelaListagemPlano.h"

#include <memory>

class cPrinter;
class CriterioListagem;
class Edatas;
class QLineEdit;

// "Mapa da Despesa em Conta": the expenditure map of one budget chapter for
// the Court of Accounts, over a range of headings, signed by the person
// responsible (kept on the settings record) on the date of issue.
class frmImpMapaTribunal : public JanelaListagemPlano {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static frmImpMapaTribunal* abre();
    ~frmImpMapaTribunal() override;

    CriterioListagem* RubricaInicial; // l_contai, l_tituloi, UM
    CriterioListagem* RubricaFinal;   // l_contaf, l_titulof, DOIS
    QLineEdit* txtResponsavel;
    Edatas* edatDataEmissao;

protected:
    // The range, the date of issue and the chapter, each refusal with its
    // focus.
    bool valida() override;
    // The prompt, the name stored, the rows and the document.
    bool executa() override;

private:
    explicit frmImpMapaTribunal(std::unique_ptr<Ligacao> ligacao);

    // Made anew at each print that gets past the prompt.
    std::unique_ptr<cPrinter> prt_;
};
