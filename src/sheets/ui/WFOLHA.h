#pragma once

#include "controls/ModeloConsulta.h"
#include "sheets/AdicaoDocumento.h"
#include "sheets/FolhaPagamento.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

struct DadosCativos;
class Edatas;
class QIcon;
class Ligacao;
class OrdenacaoLista;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTreeView;
class Valor;

// "Processamento da Folha de Pagamentos": the window in which supplier
// payment sheets are built. The user types or asks for a sheet number, sees
// whether the sheet is new, open or processed, its lines and total, and the
// documents still waiting for a sheet. The sheet on show is the number in
// LNumero, its date LData, its state SitFolha's caption and its lines DocLF;
// it may be changed while Adicionar is enabled.
class WFOLHA : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WFOLHA* abre();
    ~WFOLHA() override;

    // Shows the sheet of that number: state, date, lines and total.
    void MostraFolha(const QString& numero);
    // Rebuilds the list of waiting documents.
    void CarregaDocumentos();
    // Opens the sheet whose number is in LNumero, with its links.
    void AbreFolha();
    // Enables or disables what changes a sheet.
    void Liga_Desliga(bool Flag);
    // Adds one row to the list of sheets (the sheet search fills it).
    void PoeFolha(const QString& TempFolha, const QString& mdata, const QString& TotFolha, const QString& MSituacao);

    void Command1_Click(); // "&Novo Número"
    void Cancelar_Click(); // Esc
    void Fechar_Click();
    void Carregar_Click(); // the sheet search, with its filters
    // A tab shown for the first time reads its list.
    void SSTab1_Click(int tab);

    // Adding the chosen waiting document to the sheet, and the links of its
    // invoices to the supplier's requisition commitments.
    void Adicionar_Click();
    void Cativos_Click();       // commitments to give to the chosen line
    void EliminarAtrib_Click(); // undoes the current link
    // The part of the document not yet covered by links in any sheet; 0,
    // after saying so, when the document is missing.
    Montante VeSaldo(const QString& Mfor, const QString& Mtipo, const QString& MNum);

    // The special text and the observations of the sheet, each in its editor.
    void Texto_Click();
    void Observacoes_Click(); // of the chosen line's heading and supplier
    void ObsGerais_Click();

    // The columns of DocAp and DocLF.
    enum Coluna { ColFornecedor, ColNome, ColTipo, ColNumero, ColValor, ColData, ColRubrica, ColCCusto, NumColunas };
    // Where the model of a list keeps the key of a waiting document (first
    // column) and the signed amount (value column, its raw count).
    static constexpr int PapelChave = Qt::UserRole + 1;
    static constexpr int PapelMontante = Qt::UserRole + 2;
    static constexpr int PapelRegisto = Qt::UserRole + 3; // a waiting document's record (ColTipo)
    // The lists' small pictures: 1 the tick of a document added to the
    // sheet, 2 the paper clip of a line linked to a requisition commitment.
    static QIcon ImageList1(int imagem);

    QTabWidget* SSTab1;
    // Tab 0
    QGroupBox* Frame1;
    QPushButton* Carregar;
    QTreeView* Folhas;
    QStandardItemModel* ModeloFolhas;
    // Tab 1
    Edatas* LData;
    QLineEdit* LNumero;
    QLabel* SitFolha;
    QPushButton* Command1;
    QPushButton* EliProcessar;
    QLabel* Tit[3];
    QTreeView* DocAp;
    QStandardItemModel* ModeloDocAp;
    QPushButton* Adicionar;
    // Tab 2
    QTreeView* DocLF;
    QStandardItemModel* ModeloDocLF;
    QPushButton* Retirar;
    QPushButton* TotRub;
    QPushButton* Observacoes;
    QPushButton* Cativos;
    QPushButton* Processar;
    Valor* TotalFolha;
    // Tab 3
    QLabel* LNomeFor;
    QTableView* DBGrid2;
    ModeloConsulta* DLigacao;
    QPushButton* EliminarAtrib;
    // Below the tabs
    QPushButton* ObsGerais;
    QPushButton* Texto;
    QPushButton* Fechar;
    QPushButton* Cancelar; // never shown: Esc runs it

    // The sheet search's filters (tab 0).
    QCheckBox* FForn;
    QLineEdit* CForn;
    QPushButton* P5;
    QLabel* DForn;
    QCheckBox* FConta;
    QLineEdit* CConta;
    QPushButton* P6;
    QLabel* DConta;
    QCheckBox* FTipo;
    QLineEdit* CTipo;
    QLineEdit* CNum;
    QPushButton* P3;
    QLabel* DTipo;

    // Processing a sheet and its undo, removing a line, the sums by heading
    // and the sheet search.
    void Processar_Click();
    void EliProcessar_Click();
    void Retirar_Click();
    void TotaisRub(const QString& NumFolha);
    void Folhas_Click();
    void Folhas_DblClick();

    OrdenacaoLista* OrdemDocAp;
    OrdenacaoLista* OrdemDocLF;
    OrdenacaoLista* OrdemFolhas;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WFOLHA(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    QWidget* constroiTab0();
    QWidget* constroiTab1();
    QWidget* constroiTab2();
    QWidget* constroiTab3();
    void entradaNumero();
    void verificaData();
    void carregaLigacoes(const std::optional<QString>& folha);
    void corDosTitulos(const QColor& cor);
    void DocAp_DblClick();
    void DocLF_DblClick();

    // Adding documents and linking commitments.
    void ligaAdicaoECativos();
    bool recusaAdicao(AdicaoDocumento::Recusa recusa);
    void abreCativos(const DadosCativos& dados);
    void DLigacao_Reposition(const QModelIndex& actual);

    // Processing, removal and sums by heading.
    void ligaProcessamento();
    void processa(bool desfaz);

    // The sheet search.
    QGridLayout* constroiFiltros();
    void ligaPesquisa();
    void filtroMarcado(QCheckBox* caixa);

    std::unique_ptr<Ligacao> ligacao_;
    bool aEntrar_ = false;           // the number is being opened
    bool aVerificarData_ = false;    // the date is being checked
    bool numeroAlterado_ = false;    // LNumero changed since its number was last opened
    bool folhaAberta_ = false;       // a sheet has been opened since the window opened
    std::optional<QString> folhaLigacoes_; // the sheet whose links the grid lists; none: every link
    // Each list is read when first shown and kept, read again only by the
    // window's own actions: the sheets (tab 0) and the links (tab 3).
    bool folhasLidas_ = false;
    bool ligacoesLidas_ = false;
};
