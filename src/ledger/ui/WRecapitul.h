#pragma once

#include "ledger/ui/JanelaFornecedores.h"

class CriterioListagem;
class QRadioButton;
class Valor;

// "Mapa Recapitulativo de Fornecedores": the selection of the recapitulative
// map; it opens with no period and no minimum total.
class WRecapitul : public JanelaFornecedores {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WRecapitul* abre();

    CriterioListagem* Fornecedor;
    Valor* ValRec;
    QRadioButton* Dis;
    QRadioButton* Res;

protected:
    // The map: its rows read first, the destination asked only when the
    // period has lines.
    bool executa() override;

private:
    explicit WRecapitul(std::unique_ptr<Ligacao> ligacao);
};
