#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class QListWidget;
class QPushButton;

// "Folhas de Ordenados Já Processadas": the closed salary sheets, one line
// each, from which the user picks the one to show.
class WPROSAL1 : public QDialog {
    Q_OBJECT

public:
    // Shows the list modally; the chosen sheet's number, or nothing when the
    // user left it with "&Cancelar" (or the list could not be read).
    static std::optional<QString> escolhe(QSqlDatabase& db, QWidget* pai = nullptr);

    WPROSAL1(QSqlDatabase& db, QWidget* pai = nullptr);

    QListWidget* LISTA = nullptr;
    QPushButton* Selecionar = nullptr;
    QPushButton* Cancelar = nullptr;

    void Selecionar_Click();
    const QString& numero() const { return numero_; }

private:
    void escolhida();

    QString numero_;
};
