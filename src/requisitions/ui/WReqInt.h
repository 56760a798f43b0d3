#pragma once

#include "controls/CaixaMultilinha.h"
#include "core/Montante.h"
#include "requisitions/ArredondamentosRequisicao.h"
#include "requisitions/CalculoLinha.h"
#include "requisitions/CelulasLinha.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class Valor;

// "Introdução de Items na Requisição": one item line of a requisition, new or
// changed. The dialog computes the line's VAT and total as its fields are
// left and, on "&Lançar", gives the grid cells of the line; it writes
// nothing itself. A new dialog serves each line.
//
// "&Lançar" works the line out again from what the fields hold, however they
// came to hold it (typed after the field that calculates was left, pasted,
// dropped, launched by its access key from a field that keeps the focus),
// and shows it; only VAT and total worked out from those same values stand
// as shown, overtyped or not.
class WReqInt : public QDialog {
    Q_OBJECT
public:
    // The rates come from the connection, the caller's, which outlives the
    // dialog; the decimals and the VAT mode from the requisition window.
    WReqInt(QSqlDatabase& db, const ArredondamentosRequisicao& arredondamentos, QWidget* pai);

    // A new line, numbered `ordem`.
    void novaLinha(int ordem);
    // A line of the grid to change, as its cells show it: the dialog opens on
    // it with "Iva Incluído" cleared and its VAT and total recalculated.
    void AlteraLinha(const QString& Des, Montante Quant, Montante Preco, Montante Taxa, Montante ValIva,
                     Montante vTotal);

    // Shows the dialog; the line's cells when "&Lançar" closed it. A new
    // line's cells carry its order number, a changed line's leave it out.
    std::optional<CelulasLinha::Linha> executa();

    void CalculaLinha();
    void Command1_Click(); // "&Lançar"
    void Command2_Click(); // "...": the description one line high or many
    void DBCombo1_Click(int indice); // a rate picked from the list

    CaixaMultilinha* Designacao;
    QPushButton* Command2;
    Valor* Quantidade;
    Valor* Punit;
    QComboBox* DBCombo1;
    QPushButton* Command1;
    QCheckBox* chkInc;
    QPushButton* Fechar;
    Valor* Viva;
    Valor* Tiva; // the rate the calculation uses; never shown
    Valor* Total;

    // The unit price as the user last typed it: each recalculation starts
    // from it, never from a net price an earlier one left.
    Montante PunitDigitado;
    bool AlterandoLinha = false;
    int DesignacaoExpandida = 0;

public slots:
    void reject() override; // "&Cancelar", and Esc on a control that does not move the focus

private:
    void constroi();
    void taxas(QSqlDatabase& db);
    // What the calculation works from as the fields hold it now.
    CalculoLinha::Entrada entrada() const;
    // Works the line out from entrada() and shows it; nullopt, nothing
    // shown, beyond the amount range.
    std::optional<ValoresLinha> calcula();

    // What the VAT and total shown were worked out from.
    std::optional<CalculoLinha::Entrada> calculada_;

    ArredondamentosRequisicao arredondamentos_;
    QString ordem_;
    std::optional<CelulasLinha::Linha> linha_;
};
