#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Manutenção da Tabela de Freguesias": the parishes of the municipality chosen
// under the island chosen, each coded within its municipality.
// Shown modally, centred on the screen, from the menu and from the subsidy
// data of a supplier document alike.
class frmFreguesias : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static frmFreguesias* abre();

    // Shows the window modally and returns once it is closed.
    static void mostra(QWidget* pai = nullptr);

private:
    explicit frmFreguesias(std::unique_ptr<Ligacao> ligacao);
};
