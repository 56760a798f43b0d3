/*
 * Ties the mnuMapaTRib key to the callback that opens its window.
 */
#include "reports/ui/RegistaMapas.h"

#include "reports/ui/frmImpMapaTribunal.h"
#include "shell/Janelas.h"

void RegistaMapas()
{
    RegistaJanela(QStringLiteral("mnuMapaTRib"), [] { return frmImpMapaTribunal::abre(); });
}
