#pragma once

#include "controls/ModeloConsulta.h"
#include "documents/DocumentoFornecedor.h"
#include "documents/LancamentoDocumento.h"
#include "documents/ListaDocumentos.h"
#include "documents/ui/WDescontos.h"
#include "documents/ui/WMovforSubs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CampoFicheiro;
class Edatas;
class Ligacao;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class Valor;

// "Entrada de Documentos em Fornecedores": a supplier document (an invoice
// or any other charge of a movement type) is typed on "Página &2" and posted
// as one movfor row waiting for a payment sheet. The code fields check what
// is typed as they are left; the posting checks everything again.
// "Página &1" lists the documents, narrowed by the filters, shows the names
// behind the codes of the current one and deletes it while no payment sheet
// holds it.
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
    void mostraSubsidios();   // "&Subsidios"

    void filtra();           // "F&iltrar"
    void verTodos();         // "&Ver Todos"
    void eliminaDocumento(); // "&Eliminar o Doc. Selecionado"
    // Reads the list again with the query in force and goes to its first row.
    void carregaLista();
    // The query of the list now.
    const ListaDocumentos::Consulta& consultaLista() const { return consulta_; }

    // The document as the fields hold it.
    DocumentoFornecedor documento() const;
    // The withholding dialog, once opened for this document.
    WDescontos* janelaDescontos() const { return descontos_; }
    // The subsidy dialog, once opened for this document.
    WMovforSubs* janelaSubsidios() const { return subsidios_; }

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

    // "Página &1".
    QStackedWidget* Molduras; // the details frame over the filter frame
    QGroupBox* FrameFiltros;
    QCheckBox* FTipo;
    QLineEdit* CTipo;
    QPushButton* P3;
    QLabel* DTipo;
    QCheckBox* FForn;
    QLineEdit* CForn;
    QPushButton* P5;
    QLabel* DForn;
    QCheckBox* FCCusto;
    QLineEdit* CCusto;
    QPushButton* P4;
    QLabel* DCusto;
    QCheckBox* FConta;
    QLineEdit* CConta;
    QPushButton* P6;
    QLabel* DConta;
    QCheckBox* FDocP;
    QPushButton* Filtrar;
    QPushButton* VerTodos;
    QPushButton* Detalhes;
    QGroupBox* FrameDetalhes;
    QPushButton* FecharDetalhes;
    QLabel* DENome;
    QLabel* DERubrica;
    QLabel* DECCusto;
    QLabel* DEObs2;
    QTableView* DBGrid1;
    ModeloConsulta* DMovFor;

    // Set by a confirmed subsidy dialog, until the next posting.
    bool TemSubsidio = false;
    DocumentoFornecedor::Subsidio subsidio;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WMOVFOR(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    void constroiEntrada(QWidget* pagina);
    void constroiLista(QWidget* pagina);
    void ligaLista();
    // A criterion's box checked or unchecked.
    void criterio(CampoFicheiro* campo, QPushButton* pesquisa, bool marcada);
    void mudaLinha(const QModelIndex& actual);
    void mudaSeparador(int indice);
    QWidget* campoDe(LancamentoDocumento::Campo campo) const;
    void limpaDocumento();

    std::unique_ptr<Ligacao> ligacao_;
    CampoFicheiro* tipo_ = nullptr;
    CampoFicheiro* fornecedor_ = nullptr;
    CampoFicheiro* rubrica_ = nullptr;
    CampoFicheiro* centroCusto_ = nullptr;
    CampoFicheiro* cambio_ = nullptr;
    QPointer<WDescontos> descontos_;
    QPointer<WMovforSubs> subsidios_;
    CampoFicheiro* filtroTipo_ = nullptr;
    CampoFicheiro* filtroFornecedor_ = nullptr;
    CampoFicheiro* filtroCentroCusto_ = nullptr;
    CampoFicheiro* filtroRubrica_ = nullptr;
    ListaDocumentos::Consulta consulta_;
    bool listaLida_ = false; // the list of "Página 1" has been read since the window opened
    int separador_ = 1;
};
