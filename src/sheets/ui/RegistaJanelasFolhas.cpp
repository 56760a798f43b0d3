/*
 * Pairs the code E04 with a callback that opens WFOLHA.
 */
#include "sheets/ui/RegistaJanelasFolhas.h"

#include "shell/Janelas.h"
#include "sheets/ui/WFOLHA.h"

void RegistaJanelasFolhas()
{
    RegistaJanela(QStringLiteral("E04"), [] { return WFOLHA::abre(); });
}
