#pragma once

#include "controls/JanelaTabela.h"

#include <memory>
#include <optional>

class Ligacao;

// "TABELA DE UTILIZADORES": the users as icons, over the maintenance
// component; each is created or changed in the dialog WUtilizadores1. A
// manager adds and deletes users; anyone changes his own password and
// heading prefix. "A&lterar" (or a double click) and "&Eliminar" are the
// component's Altera and Elimina.
class WUtilizadores : public JanelaTabela {
    Q_OBJECT
public:
    // The window with its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static WUtilizadores* abre();

    void Adiciona(); // "&Adicionar"

    QPushButton* cmdAdicionar;
    QPushButton* cmdEliminar;
    QPushButton* cmdAlterar;
    QPushButton* cmdFechar;

private:
    explicit WUtilizadores(std::unique_ptr<Ligacao> ligacao);
    // Shows the dialog for a new user (none) or for the row loaded.
    void edita(const std::optional<RegistoCarregado>& registo);
};
