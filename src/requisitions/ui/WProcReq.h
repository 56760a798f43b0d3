#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class CampoFicheiro;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Processamento de Requisições": whether to commit a requisition's amount,
// and against which cost centre and budget heading, with an observation.
// Every requisition commitment asks it: a new dialog each time, preset by
// its caller, so that nothing of an earlier requisition is carried on.
class WProcReq : public QDialog {
    Q_OBJECT
public:
    // What the caller proposes.
    struct Predefinicao {
        QString centroCusto; // the supplier's
        bool cativa = true;  // the box ticked
        QString rubrica;     // a rewrite proposes the heading committed before
    };
    // What the user decided once the dialog is gone. With `cativa` the codes
    // passed their checks: the cost centre in upper case, the heading as
    // typed or picked.
    struct Resultado {
        bool cativa = false;
        QString centroCusto;
        QString rubrica;
        QString observacao;
    };

    // The connection is the caller's and outlives the dialog.
    WProcReq(QSqlDatabase& db, const Predefinicao& predefinicao, QWidget* pai);

    // Shows the dialog; "C&ontinuar" (after its checks) or "&Cancelar" ends it.
    Resultado executa();
    // Shows a new dialog and gives what the user decided.
    static Resultado pergunta(QSqlDatabase& db, const Predefinicao& predefinicao, QWidget* pai);

    void Continuar_Click();
    void Command2_Click(); // "&Cancelar"

    QCheckBox* Cativa;
    QLineEdit* l_ccusto;
    QPushButton* Command1; // cost-centre pick list "&1"
    QLineEdit* L_DCCusto;
    QLineEdit* L_CONTA;
    QPushButton* UM; // heading pick list "&2"
    QLineEdit* L_TITULO;
    QLineEdit* Observa;
    QPushButton* Continuar;
    QPushButton* Command2;
    QLabel* Canc; // "1" once cancelled

public slots:
    void reject() override; // Esc where it does not move the focus: "&Cancelar"

private:
    void constroi();
    void mudaCativa(bool marcada);

    CampoFicheiro* centroCusto_ = nullptr;
    CampoFicheiro* rubrica_ = nullptr;
};
