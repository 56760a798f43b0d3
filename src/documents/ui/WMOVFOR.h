#pragma once

#include "documents/DocumentoFornecedor.h"
#include "documents/LancamentoDocumento.h"
#include "documents/ui/WDescontos.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CampoCodigo;
class Edatas;
class Ligacao;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Valor;

// "Entrada de Documentos em Fornecedores": a supplier document (an invoice
// or any other charge of a movement type) is typed on "Página &2" and posted
// as one movfor row waiting for a payment sheet. The code fields check what
// is typed as they are left; the posting checks everything again.
class WMOVFOR : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WMOVFOR* abre();
    ~WMOVFOR() override;

    void lancaDocumento();    // "&Lançar o Documento"
    void mostraDescontos();   // "&Descontos"
    void mostraCativos();     // "&Ver Docs. que Cativam Verba"
    void calculaValorFinal(); // the document value or the rate changed

    // The document as the fields hold it.
    DocumentoFornecedor documento() const;
    // The withholding dialog, once opened for this document.
    WDescontos* janelaDescontos() const { return descontos_; }

    QTabWidget* SSTab1;
    QPushButton* Eliminar;
    QPushButton* Fechar;

    Edatas* LData;
    QCheckBox* chkDataAlt;
    Edatas* edatDataAlternativa;
    QLineEdit* LNumero;
    QLineEdit* LCTipo;
    QPushButton* Command4;
    QLabel* LDtipo;
    QLabel* LAfecta;
    QCheckBox* Portaria;
    QLineEdit* LCForn;
    QPushButton* LP4;
    QLabel* LDForn;
    QLineEdit* LCConta;
    QPushButton* LP5;
    QLabel* LDConta;
    QLineEdit* LCCusto;
    QPushButton* LP6;
    QLabel* LDCusto;
    QLineEdit* LCCambio;
    QPushButton* LP7;
    QLabel* LDCambio;
    QLabel* LDVCambio;
    Valor* LValor;
    Valor* LValorCambio;
    QLineEdit* LObs1;
    QLineEdit* LObs2;
    QLineEdit* txtInterv;
    QLineEdit* txtCodOper;
    QPushButton* Cativam;
    QPushButton* Descontos;
    QPushButton* cmdSubsidios;
    QPushButton* Lancar;

    // Set by a confirmed subsidy dialog, until the next posting.
    bool TemSubsidio = false;
    DocumentoFornecedor::Subsidio subsidio;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WMOVFOR(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    void constroiEntrada(QWidget* pagina);
    void mudaSeparador(int indice);
    QWidget* campoDe(LancamentoDocumento::Campo campo) const;
    void limpaDocumento();

    std::unique_ptr<Ligacao> ligacao_;
    CampoCodigo* tipo_ = nullptr;
    CampoCodigo* fornecedor_ = nullptr;
    CampoCodigo* rubrica_ = nullptr;
    CampoCodigo* centroCusto_ = nullptr;
    CampoCodigo* cambio_ = nullptr;
    QPointer<WDescontos> descontos_;
    int separador_ = 1;
};
