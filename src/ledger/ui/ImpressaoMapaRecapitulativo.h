#pragma once

#include "ledger/MapaRecapitulativo.h"

#include "printing/ImpressaoListagem.h"

#include <QString>

#include <vector>

// The pages of the recapitulative map of suppliers, in landscape: the cover
// list (name, address, postal code, locality, taxpayer number and phone of
// each supplier reaching the minimum), when it has rows, then the map from a
// page of its own (each qualifying supplier's line, its documents with their
// sheets and requisitions when detailed, its total line). The rows come from
// MapaRecapitulativo.
namespace ImpressaoMapaRecapitulativo {

inline const QString Titulo = QStringLiteral("Mapa Recapitulativo de Fornecedores");

// The cover list breaks at MY - 15, tested on every row, chosen or not.
DescricaoListagem descricaoRosto(const QString& entidade);
std::vector<LinhaListagem> linhasRosto(const MapaRecapitulativo::Resultado& r);

// The map breaks before a document row, shown or not, at line 175; never
// before a supplier's line or its total line.
DescricaoListagem descricaoMapa(const QString& entidade);
std::vector<LinhaListagem> linhasMapa(const MapaRecapitulativo::Resultado& r, bool discriminado);

// Both parts, the cover list left out when it has no row.
std::vector<ListagemPreparada> partes(const QString& entidade, const MapaRecapitulativo::Resultado& r,
                                      bool discriminado);

} // namespace ImpressaoMapaRecapitulativo
