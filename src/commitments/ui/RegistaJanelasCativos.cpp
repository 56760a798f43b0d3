/*
 * Ties the menu entry "mnucat" to opening the commitments window.
 */
#include "commitments/ui/RegistaJanelasCativos.h"

#include "commitments/ui/WCativaVerbas.h"
#include "shell/Janelas.h"

void RegistaJanelasCativos()
{
    RegistaJanela(QStringLiteral("mnucat"), [] { return WCativaVerbas::abre(); });
}
