#pragma once

#include <QWidget>

#include <memory>

class Ligacao;
class ModeloTaxasIva;
class QModelIndex;
class QPushButton;
class QTableView;

// "Tabela de Iva": the VAT rates that requisition lines offer, typed straight
// into the grid. A rate is typed on the empty last line to add it, over a
// cell to change it, and is saved when its row is left; Delete on a row
// picked by its record selector, or "Eliminar Registo", removes a rate at
// once. Nothing is asked and nothing is audited.
class WTabIva : public QWidget {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WTabIva* abre();
    ~WTabIva() override;

    // "Eliminar Registo": deletes the current rate unasked; the first row is
    // then current. Nothing on the empty line or with no current row.
    void EliminaRegisto();
    // "Fechar": saves the row being typed, then closes; a row that cannot be
    // saved keeps the window open with what was typed.
    void Fecha();

    QTableView* DBGrid1;
    QPushButton* Command2; // "Eliminar Registo"
    QPushButton* Command1; // "Fechar"

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    explicit WTabIva(std::unique_ptr<Ligacao> ligacao);

    // Reads the table again; the row becomes current.
    void rele(int linha);
    void saiDaLinha(const QModelIndex& actual, const QModelIndex& anterior);
    // Saves the row's typed rate; false, after showing why, when it could not.
    bool grava(int linha);
    // Ends the edit of the current cell, keeping what was typed.
    void terminaEdicao();

    std::unique_ptr<Ligacao> ligacao_;
    ModeloTaxasIva* modelo_;
    int seleccionada_ = -1; // the row picked by its record selector
    bool voltando_ = false; // back on a row whose save failed
};
