#pragma once

#include "maps/LivroSubsidios.h"

#include <QString>

#include <vector>

// Writes the subsidies map's sheets as an .xlsx workbook.
namespace EscritaLivroSubsidios {

// The file is replaced whole or not at all: the workbook is made apart and
// put in place once complete. "" when written; else why not, for the user.
QString grava(const std::vector<LivroSubsidios::Folha>& folhas, const QString& caminho);

} // namespace EscritaLivroSubsidios
