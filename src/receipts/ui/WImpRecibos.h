#pragma once

#include "receipts/LancamentosRecibos.h"
#include "receipts/RecibosRegistados.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class Edatas;
class Ligacao;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTreeWidget;
class cPrinter;

// "Impressão de Recibos de Fornecedores": the receipts recorded ("&Histórico")
// and the payment-sheet lines to receipt by sheet, supplier and heading with
// the Treasury row of each sheet ("&Lançamentos"), and the two printed
// receipts, which share the window's connection, its options and its one
// print job.
class WImpRecibos : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WImpRecibos* abre();
    ~WImpRecibos() override;

    // Columns of the sheet-line list.
    enum ColunaFolhas { ColFolha, ColData, ColRubrica, ColFornecedor, ColNome, ColValor, ColRecibo, ColIndice };

    void Pesquisar_Click(); // the sheet-line search
    void Command4_Click();  // the receipts search
    void Fechar_Click();    // saves the print options and closes
    void Command1_Click();  // records and prints the receipt of the selected row
    void Command2_Click();  // deletes the grid's current receipt
    void Vias2_Click();     // prints the grid's current receipt again

    // The supplier's receipt for its lines of a sheet and heading, and the
    // Treasury's receipt for a sheet's withholdings: each asks where it goes
    // and computes its amounts afresh from the sheet's lines.
    void ImpRec(const QString& folha, const QString& fornecedor, const QString& numRecibo, const QString& rubrica);
    void ImpRecTesou(const QString& numRec, const QString& numFolha);

    // The list's rows as the search computed them, by the row's position in
    // `lancamentos()` kept in the item (Qt::UserRole of column ColFolha).
    const Lancamentos& lancamentos() const { return lancamentos_; }
    // The grid's receipts, row by row.
    const std::vector<ReciboRegistado>& recibos() const { return recibos_; }
    // Every receipt is listed a page at a time: some screenfuls.
    static constexpr int PaginaGrelha = 200;
    // "O Tesoureiro da Fazenda Pública de " and the place of payment.
    const QString& nomeTesouraria() const { return nomeTesouraria_; }
    cPrinter& PrtRecibo();

    QTabWidget* SSTab1;
    // "&Histórico"
    QCheckBox* TodosF1;
    QLineEdit* CForn1;
    QPushButton* PP1;
    QLabel* DForn1;
    QPushButton* Command4;
    QTableView* DBGrid1;
    QStandardItemModel* DRecibos;
    QPushButton* Vias2;
    QPushButton* Command2;
    // "&Lançamentos"
    QCheckBox* TodosF;
    QLineEdit* CForn;
    QPushButton* P5;
    QLabel* DForn;
    Edatas* DataIni;
    Edatas* DataFim;
    QPushButton* Pesquisar;
    QCheckBox* ImpContaC;
    QCheckBox* ImpCap;  // kept with the options, never shown
    QCheckBox* ImpParc; // likewise
    QTreeWidget* Folhas;
    QLineEdit* NumRecibo;
    QPushButton* Command1;
    QPushButton* Fechar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WImpRecibos(std::unique_ptr<Ligacao> ligacao);
    QWidget* constroiHistorico();
    QWidget* constroiLancamentos();
    // Reads the grid's source again: every receipt as recorded until the
    // first search (its first page), the last search's afterwards.
    void leGrelha();
    // The grid's next page of every receipt, when there is one.
    void leMaisRecibos();
    void acrescentaRecibos(const std::vector<ReciboRegistado>& recibos);
    // The row of the list selected, the receipt current in the grid; null
    // when there is none.
    const LancamentoRecibo* linhaSeleccionada() const;
    const ReciboRegistado* reciboActual() const;

    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<cPrinter> prtRecibo_;
    QString nomeTesouraria_;
    Lancamentos lancamentos_;
    // The grid's rows read so far; whether more of every receipt remain.
    std::vector<ReciboRegistado> recibos_;
    bool maisRecibos_ = false;
    // The grid's last search: none until the first, then its supplier.
    std::optional<std::optional<QString>> pesquisaGrelha_;
};
