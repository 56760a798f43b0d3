#pragma once

#include "controls/ModeloConsulta.h"
#include "core/Montante.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class Ligacao;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;
class Valor;

// What the payment sheet hands WFolCat for one invoice of a sheet.
struct DadosFolCat {
    QString NomeFor;   // the supplier's name
    QString TipoNum;   // type + " - " + number of the invoice
    QString ValorDoc;  // the invoice's amount as the sheet shows it
    QString LFolhaNum; // the sheet's number
    QString LFornecedor;
    QString LFactTipo;
    QString LFactNum;
    QString LRubrica;  // the invoice's heading
    Montante Saldo;    // the invoice's amount less what its links already give it
};

// "Atribuição de Cativos a Documentos de Fornecedores": the supplier's open
// requisition commitments, oldest first; the one chosen is given, wholly or
// in part, to the invoice. Each attribution is written on the window's own
// connection and announced by `atribuido`, so that the sheet can read its
// links again.
class WFolCat : public QDialog {
    Q_OBJECT
public:
    explicit WFolCat(const DadosFolCat& dados, QWidget* pai = nullptr);
    ~WFolCat() override;

    // Reads the list and shows the window modally until "&Fechar". Without
    // commitments it says so and returns at once, showing nothing.
    int mostra();

    QLabel* NomeFor;
    QLabel* TipoNum;
    QLabel* ValorDoc;
    QTableView* DBGrid1;
    ModeloConsulta* DMovFor;
    QLabel* LTipo;
    QLabel* LNumero;
    Valor* LValor;
    Valor* LValorAtrib;
    Valor* Saldo;
    QPushButton* Atribuir;
    QPushButton* Fechar;

signals:
    // After every attribution written.
    void atribuido();

protected:
    // Enter presses the button that has the focus, and nothing else.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Reads the list again and proposes its first commitment; false when the
    // list cannot be read.
    bool leCativos();
    // The current commitment proposed in full, or the fields emptied.
    void linhaMudou();
    void Atribuir_Click();
    std::optional<int> linhaActual() const;

    DadosFolCat dados_;
    std::unique_ptr<Ligacao> ligacao_;
    // "&Atribuir" as the balance at the first reading allowed it.
    bool saldoPermite_ = false;
};
