#pragma once

#include "core/Montante.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/ObservacoesImpressas.h"
#include "sheets/RostoFolha.h"

#include <QString>

#include <optional>

// What a supplier sheet's print shows beyond its tree, read before any page
// is drawn. A part whose values could not be read (the user has been told
// why) is left out of the print.
struct ValoresFolhaImpressa {
    QString folha;
    Montante total; // the sheet's total, from the search
    QString meses;  // its months text, from the search
    // Empty texts when configura cannot be read: the pages are still drawn.
    ConfiguraFolha configura;
    std::optional<bool> temDescontos;
    std::optional<RostoFolha> rosto;
    std::optional<ObservacoesImpressas> observacoes;
};
