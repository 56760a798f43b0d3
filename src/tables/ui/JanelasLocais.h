#pragma once

#include "controls/DescricaoJanela.h"

#include <QString>

// What the islands, municipalities and parishes windows have in common: a
// four-digit code proposed and zero-filled, checked for a duplicate within
// its parents, and the refusals of a deletion with the critical icon.
namespace JanelasLocais {

// The window of the table, with its title and its own references' messages
// (one per reference of the table, in its order).
DescricaoJanela descricao(DescricaoTabela tabela, const QString& titulo, const QStringList& recusas);

// The parent grids: the island, and the municipality of that island.
DescricaoJanela::Pai ilha();
DescricaoJanela::Pai concelho();

// The refusal of a deletion that the rows of a table block ("Facturas",
// "Concelhos", "Freguesias").
QString recusa(const QString& tabela);

} // namespace JanelasLocais
