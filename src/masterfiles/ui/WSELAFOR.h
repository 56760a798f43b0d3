#pragma once

#include "masterfiles/ListagemFornecedores.h"
#include "printing/JanelaListagem.h"

class CriterioListagem;
class QCheckBox;

// "Listagem de Fornecedores": the supplier file family by family, narrowed
// by family, bank, postal code, situation and kind, in name or code order.
class WSELAFOR : public JanelaListagem {
    Q_OBJECT
public:
    explicit WSELAFOR(QWidget* pai = nullptr);

    // The selection as the window holds it.
    ListagemFornecedores::Filtro filtro() const;

    QCheckBox* OrdAlf;
    QCheckBox* OrdNum;
    QCheckBox* IETodos;
    QCheckBox* Interno;
    QCheckBox* Externo;
    CriterioListagem* Familia;
    CriterioListagem* Bancos;
    CriterioListagem* CodPostal;
    CriterioListagem* Situacao;
    QCheckBox* SubDivFam;

protected:
    DescricaoListagem descricao() const override;
    std::vector<LinhaListagem> calculaLinhas() override;
    bool valida() override;
    bool executa() override;
    void showEvent(QShowEvent* evento) override;

private:
    int16_t cabecalho_ = 1; // the answer to the header question
};
