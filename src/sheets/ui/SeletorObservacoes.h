#pragma once

#include "sheets/ObservacoesGravadas.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class Ligacao;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SobeDesce;

// "Observações Gravadas": the picker of the saved texts of one table
// (WObservacoes over Observacoes, WObservacoesGerais over
// ObservacoesGerais). It lists them, deletes them and hands the chosen one's
// ten lines back to the editor that opened it. Each keeps its number of
// lines per row in its own settings section.
class SeletorObservacoes : public QDialog {
    Q_OBJECT
public:
    // Shows the picker modally; the ten lines of the text chosen, none when
    // the user cancels.
    static std::optional<QStringList> escolhe(QWidget* pai, ObservacoesGravadas::Tabela tabela);

    SeletorObservacoes(std::unique_ptr<Ligacao> ligacao, ObservacoesGravadas::Tabela tabela, QWidget* pai = nullptr);
    ~SeletorObservacoes() override;

    // Rebuilds the grid from the table, n lines of text showing per row.
    void EncheGrelha(int n);
    void Selecionar_Click();
    void Eliminar_Click();

    const std::optional<QStringList>& escolha() const { return escolha_; }
    // The settings section of the number of lines.
    QString seccao() const;

    QLabel* Label2[2];
    QTableWidget* Grid1;
    QPushButton* Selecionar;
    QPushButton* Eliminar;
    QPushButton* Fechar;
    QLabel* Label1;
    QLineEdit* NumLinhas;
    SobeDesce* UpDown1;

    void done(int resultado) override;

private:
    void mudaLinhas(int passo);
    void pintaActual(int linha, int coluna, int linhaAnterior, int colunaAnterior);

    std::unique_ptr<Ligacao> ligacao_;
    ObservacoesGravadas gravadas_;
    QList<ObservacoesGravadas::Texto> textos_; // one per grid row, in its order
    std::optional<QStringList> escolha_;
};
