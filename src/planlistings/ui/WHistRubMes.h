#pragma once

#include <QWidget>

#include <memory>

class CampoFicheiro;
class Ligacao;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;

// "Histórico Mensal de Rubricas": one movement heading through the budget
// control periods of the year, for one cost centre or all: per period the
// budget available, executed, committed and the balance carried on. Opened
// by the budget entry window with a heading and a cost centre; it only reads.
// Each field is checked when the user leaves it and when the window becomes
// the active child window (the cost centre first); a box of its own closing
// is no new activation. The window has no keyboard handling of its own.
class WHistRubMes : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WHistRubMes* abre();
    ~WHistRubMes() override;

    // Writes the heading and the cost centre into their fields, as the
    // budget entry window does after showing the window; the checks follow.
    void recebe(const QString& conta, const QString& centro);

    void calcula();         // "&Calcular"
    void verificaCampos();  // the activation's checks: cost centre, then heading

    QLineEdit* LCConta;
    QPushButton* LP5;
    QLabel* LDConta;
    QCheckBox* TCCusto;
    QLineEdit* LCCusto;
    QPushButton* LP6;
    QLabel* LDCusto;
    QPushButton* Calcular;
    QPushButton* Fechar;
    QTreeView* ListView1;
    QStandardItemModel* Lista;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WHistRubMes(std::unique_ptr<Ligacao> ligacao);
    void constroi();
    // Runs the activation's checks once the events under way are over; calls
    // made meanwhile run them once.
    void agendaVerificacao();

    std::unique_ptr<Ligacao> ligacao_;
    CampoFicheiro* rubrica_ = nullptr;
    CampoFicheiro* centro_ = nullptr;
    bool mostrada_ = false;
    bool verificacaoAgendada_ = false;
};
