#pragma once

#include "printing/JanelaListagem.h"

#include <memory>

class Ligacao;
class QCheckBox;
class QRadioButton;

// "Diário de Folhas de Pagamento ": the journal of supplier or salary
// payment-sheet lines in a period, each line or one line a sheet.
class WDIFOLHA : public JanelaListagem {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WDIFOLHA* abre();
    ~WDIFOLHA() override;

    QRadioButton* l_folhafor;
    QRadioButton* l_folhaord;
    QCheckBox* L_RESUMO;

protected:
    DescricaoListagem descricao() const override;
    std::vector<LinhaListagem> calculaLinhas() override;
    // Each date must be one; nothing else is checked.
    bool valida() override;
    // The window's settings record and lines are read once the destination
    // is chosen.
    bool executa() override;
    void showEvent(QShowEvent* evento) override;

private:
    explicit WDIFOLHA(std::unique_ptr<Ligacao> ligacao);

    std::unique_ptr<Ligacao> ligacao_;
};
