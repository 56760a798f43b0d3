#pragma once

#include <QWidget>

#include <memory>

class Ligacao;
class QLabel;
class QProgressBar;
class QPushButton;

// "Preparação do Ficheiro Plano para Excel": rebuilds the two tables a
// spreadsheet reads, then closes by itself.
class WRECUPA : public QWidget {
    Q_OBJECT
public:
    // The window on its own connection; null after saying why it cannot open.
    static WRECUPA* abre();
    ~WRECUPA() override;

    // Rebuilds both tables on the window's connection (a failure shown, and
    // nothing changed), then closes the window.
    void PROCA();

    QPushButton* confirma;
    QPushButton* rejeita;
    QLabel* Label1;
    QProgressBar* Barra;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WRECUPA(std::unique_ptr<Ligacao> ligacao);
    void confirma_Click();

    std::unique_ptr<Ligacao> ligacao_;
};
