#pragma once

#include "core/Montante.h"
#include "core/RegistoCarregado.h"
#include "requisitions/ArredondamentosRequisicao.h"
#include "requisitions/CelulasLinha.h"
#include "requisitions/GravacaoRequisicao.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CampoFicheiro;
class Edatas;
class FiltroSaida;
class Ligacao;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Valor;
class cPrinter;
struct Requisicao;

// "Entrada de Requisições": purchase requisitions, one at a time, chosen by
// their number. A number not stored starts a new requisition; a stored one
// shows read-only. The main window opens it in entry mode (R01) or reprint
// mode (R02) and sets the controls of each mode by their names; the window
// tells the modes apart by whether Frame1 is enabled.
class WReq : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WReq* abre();
    ~WReq() override;

    void Numero_GotFocus();  // clears the window and proposes the next number
    void Numero_LostFocus(); // a stored requisition, or a new one
    void Command1_Click();   // the requisition search
    void DataReq_LostFocus();
    void Limpa_Tudo();
    void Limpa_Grid();
    void Fechar_Click();
    void Cancela_Click(); // Esc

    // The item lines.
    void Adicionar_Click();
    void Grid1_DblClick(int linha); // changes the line, while "&Gravar" is enabled
    void Eliminar_Click();
    // Renumbers the lines and computes Valor, Iva and Total from them.
    void Calcula();
    // The stored lines of the requisition; the totals stay as stored.
    void FillGrid(const QString& numero);

    // Commits the total of the requisition shown, stored and not committed.
    void Cativa_Click();
    // Saves the requisition shown, new or being changed, with its
    // commitment when the user asks for one and the budget allows it; then
    // offers to print it and clears the window for the next one.
    void Encerrar_Click();
    // A stored requisition given to no invoice becomes editable; "Canc Alt."
    // gives up the change and clears the window.
    void Alterar_Click();
    void CancAlt_Click();
    // Deletes the requisition shown, as it was loaded.
    void EliReq_Click();

    // Keeps the signatories in configura, then prints the requisition shown.
    void Imprimir_Click();
    // Prints the requisition of that number: Destino 0 asks for the screen
    // or the printer, 2 goes to the printer. Then with or without values
    // and, on paper, how many copies.
    void ImpReq(const QString& numero, int Destino);
    // The window's one print job, made on first use.
    cPrinter& impressao();

    // Entry mode: the supplier block is enabled.
    bool modoEntrada() const;

    // The columns of Grid1.
    static constexpr int NumColunas = 8;
    // Where a number cell of Grid1 keeps the value (a Montante) that its
    // text shows.
    static constexpr int PapelValor = Qt::UserRole;

    // Supplier block.
    QGroupBox* Frame1;
    QLineEdit* Fornecedor;
    QPushButton* PesqFor;
    QLineEdit* Contribuinte;
    QLineEdit* NomeFor;
    // Number block.
    QGroupBox* Frame3;
    QLineEdit* Numero;
    QPushButton* Command1;
    Edatas* DataReq;
    QLineEdit* Para;
    QLineEdit* Lina;
    QLineEdit* Linb;
    QTableWidget* Grid1;
    // Totals.
    QGroupBox* Frame2;
    ::Valor* Valor;
    ::Valor* Iva;
    ::Valor* Total;
    QPushButton* Alterar;
    QPushButton* CancAlt;
    QPushButton* Adicionar;
    QPushButton* Eliminar;
    QPushButton* EliReq;
    QPushButton* Imprimir;
    QPushButton* Encerrar;
    QPushButton* Fechar;
    QPushButton* Cativa;
    QLineEdit* txtResponsavel;
    QLineEdit* txtAssina;
    QPushButton* Cancela; // never shown: Esc clicks it

    // The shown supplier's cost centre, proposed for the commitment.
    QString TCCusto;
    // The number of the stored requisition being changed; empty when none
    // is. Its save replaces the rows stored under that number only.
    QString ModoAlteracao;

    // The supplier field's check: a code not in the supplier file leaves it
    // marked, which the save refuses.
    CampoFicheiro* fornecedor() const { return fornecedor_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WReq(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    void constroiGrelha();
    void legendas();
    void leAssinaturas();
    void mostraRequisicao(const Requisicao& r);
    void novaRequisicao();
    void larguraFechar(bool comCativar);
    void recusaCativo();
    void escolheuFornecedor();
    void poeLinha(int linha, const CelulasLinha::Linha& celulas);
    QString textoCelula(int linha, int coluna) const;
    Montante valorCelula(int linha, int coluna) const;
    std::optional<ArredondamentosRequisicao> arredondamentos();
    GravacaoRequisicao::Dados dadosGravacao() const;
    void recusaGravacao(const GravacaoRequisicao::Recusa& recusa);
    // Focus to the number field, which clears the window and proposes the
    // next number, also when it holds the focus already.
    void paraNumero();

    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<cPrinter> prt_;
    // The stored requisition shown, as loaded: what a change or a deletion
    // may act on.
    std::optional<RegistoCarregado> carregada_;
    CampoFicheiro* fornecedor_ = nullptr;
    FiltroSaida* filtro_ = nullptr;
    bool aEntrar_ = false;  // Numero_GotFocus is running
    bool aSair_ = false;    // Numero_LostFocus is running
    bool aVerificarData_ = false;
    bool fechando_ = false;
};
