#pragma once

#include "core/Utilizadores.h"

#include <QList>
#include <QWidget>

#include <memory>

class Ligacao;
class QListWidget;
class QPushButton;

// "TABELA DE UTILIZADORES": the users as icons; a manager adds and deletes
// them, anyone changes his own password and heading prefix.
class WUtilizadores : public QWidget {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WUtilizadores* abre();
    ~WUtilizadores() override;

    void preenche();  // fills the list again
    void Adiciona();  // "&Adicionar"
    void Altera();    // "A&lterar" or a double click
    void Elimina();   // "&Eliminar"

    QListWidget* ListView1;
    QPushButton* cmdAdicionar;
    QPushButton* cmdEliminar;
    QPushButton* cmdAlterar;
    QPushButton* cmdFechar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit WUtilizadores(std::unique_ptr<Ligacao> ligacao);
    const Utilizadores::Utilizador* seleccionado();

    std::unique_ptr<Ligacao> ligacao_;
    QList<Utilizadores::Utilizador> lista_;
};
