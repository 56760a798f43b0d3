/*
 * Pairs the code L05 with a callback that opens WImpFolha.
 */
#include "sheets/ui/RegistaImpressaoFolhas.h"

#include "shell/Janelas.h"
#include "sheets/ui/WImpFolha.h"

void RegistaImpressaoFolhas()
{
    RegistaJanela(QStringLiteral("L05"), [] { return WImpFolha::abre(); });
}
