#pragma once

#include "sheets/ObservacoesFolha.h"

#include <QDialog>

#include <memory>

class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;

// The ten observation lines of a sheet: per heading and supplier
// (WFolhaObs, "Observações Por Fornecedor") or for the whole sheet
// (WFolhaObsGeral, "Observações Gerais da Folha"), each with its table of
// saved texts. The lines are read once, when it opens; "&Fechar" is the only
// way out and stores them, unless the sheet is processed, when they are
// read-only and nothing is stored.
class EditorObservacoes : public QDialog {
    Q_OBJECT
public:
    // Shows the editor modally for the key; titulo is the supplier's name
    // (ignored for the general observations). Nothing opens, after the
    // error message, when the lines cannot be read.
    static void mostra(QWidget* pai, const ObservacoesFolha::Chave& chave, const QString& titulo, bool processada);

    EditorObservacoes(std::unique_ptr<Ligacao> ligacao, ObservacoesFolha lidas, const QString& titulo,
                      bool processada, QWidget* pai = nullptr);
    ~EditorObservacoes() override;

    void Command1_Click(); // "&Fechar"
    void Command2_Click(); // "&Ver Observações"
    void Command3_Click(); // "&Gravar Observação"

    QStringList linhas() const;

    QLabel* Titulo;
    QLineEdit* Obs[ObservacoesFolha::NumLinhas];
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command1;

    // Esc moves between the fields and never closes.
    void reject() override {}

private:
    std::unique_ptr<Ligacao> ligacao_;
    ObservacoesFolha lidas_;
    bool processada_;
};
