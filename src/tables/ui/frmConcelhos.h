#pragma once

#include "controls/JanelaTabela.h"

#include <memory>

class Ligacao;

// "Manutenção da Tabela de Concelhos": the municipalities of the island chosen
// in the grid above them, each coded within its island.
// Shown modally, centred on the screen, from the menu and from the subsidy
// data of a supplier document alike.
class frmConcelhos : public JanelaTabela {
    Q_OBJECT
public:
    // The window on its own connection to the year database; null, after
    // the error message, when the database cannot be opened.
    static frmConcelhos* abre();

    // Shows the window modally and returns once it is closed.
    static void mostra(QWidget* pai = nullptr);

private:
    explicit frmConcelhos(std::unique_ptr<Ligacao> ligacao);
};
