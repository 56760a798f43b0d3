#pragma once

#include "core/RegistoCarregado.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CampoFicheiro;
class Edatas;
class FiltroSaida;
class Ligacao;
class ModeloConsulta;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class Valor;

// "Requisições de Transporte de Pessoal": the staff transport requisitions
// of the year, listed on one tab and entered or changed on the other, the
// lettered lines of the transport form. One tab is available at a time: the
// list while browsing, the entry while a requisition is new ("N") or being
// changed ("A").
class WReqTrans : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WReqTrans* abre();
    ~WReqTrans() override;

    // Empties the entry and brings the list back; the supplier stays for
    // the next requisition.
    void LimpaCampos();
    // The number proposed for a new requisition. Throws ErroBD.
    QString GetUltimaReqTrans();

    void novo_Click();
    void Alterar_Click();
    void Eliminar_Click();
    void Gravar_Click();
    void Cancelar_Click();
    void Imprimir_Click();
    void Sair_Click();
    // The date order of a new requisition, when the date or the number is left.
    void Data_LostFocus();

    // Reads the list again, its current row kept within it, or on the
    // requisition of that Record when given.
    void carregaLista(std::optional<qint64> record = std::nullopt);

    // The cost centre of the supplier last looked up; "" when that code was
    // not found.
    QString CCustoFornecedor() const;
    CampoFicheiro* fornecedor() const { return fornecedor_; }

    QTabWidget* SSTab1;
    // The list.
    QLineEdit* ChavePesq;
    QPushButton* Pesquisar;
    QTableView* DBGrid1;
    ModeloConsulta* DGridTable;
    QPushButton* novo;
    QPushButton* Alterar;
    QPushButton* Eliminar;
    // The entry.
    QLineEdit* A;
    QLineEdit* B;
    QLineEdit* Numero;
    Edatas* Data;
    QLineEdit* Fornecedor;
    QPushButton* PesqFor;
    QLineEdit* NomeFor;
    QLineEdit* C; // never shown nor stored
    QLineEdit* D;
    QLineEdit* Dde;
    QLineEdit* DPara;
    QLineEdit* E;
    QLineEdit* F;
    QLineEdit* Fpela;
    QLineEdit* G;
    QLineEdit* Gde;
    QLineEdit* H1;
    QLineEdit* H2;
    QLineEdit* I;
    QLineEdit* Isao;
    QLineEdit* Ide;
    Valor* IVal;
    QPushButton* Gravar;
    QPushButton* Cancelar;
    QPushButton* Imprimir;
    QPushButton* Sair;

    // "" browsing, "N" a new requisition, "A" a change.
    QString lblControl;

    static constexpr int TabLista = 0;
    static constexpr int TabEntrada = 1;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WReqTrans(std::unique_ptr<Ligacao> ligacao);
    QWidget* constroiLista();
    QWidget* constroiEntrada();
    void mostraTab(int tab);
    bool poeCabecalhos();
    std::optional<int> linhaActual() const;
    bool recusaTamanhos();
    bool verificaValorAlterado();

    std::unique_ptr<Ligacao> ligacao_;
    CampoFicheiro* fornecedor_ = nullptr;
    FiltroSaida* filtro_ = nullptr;
    QString ccusto_;
    // The row being changed, as loaded.
    std::optional<RegistoCarregado> carregado_;
    bool aVerificarData_ = false;
    bool fechando_ = false;
};
