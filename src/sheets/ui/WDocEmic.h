#pragma once

#include <QDialog>

#include <array>
#include <memory>

class CampoFicheiro;
class Edatas;
class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;
class Valor;

// Entry of a new permanent-fund expense document, shown modally by the list
// of documents. Writes the document whole and closes; "Fechar" discards it.
class WDocEmic : public QDialog {
    Q_OBJECT

public:
    explicit WDocEmic(QWidget* pai = nullptr);
    ~WDocEmic() override;

    Edatas* DataIni = nullptr;
    Edatas* DataFim = nullptr;
    QLineEdit* CConta = nullptr;
    QPushButton* P2 = nullptr;
    QLabel* DConta = nullptr;
    QPushButton* cmdCalcular = nullptr;
    Valor* TotalDoc = nullptr;
    QLineEdit* Descricao = nullptr;
    std::array<QLineEdit*, 20> Text{};
    QPushButton* cmdGravar = nullptr;
    QPushButton* cmdFechar = nullptr;

    // The heading's check, as leaving the field runs it, with its message
    // shown at once.
    void CConta_LostFocus();
    void CalcularValores();
    void Gravar();

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void constroi();

    std::unique_ptr<Ligacao> ligacao_;
    CampoFicheiro* conta_ = nullptr;
};
