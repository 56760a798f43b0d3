/*
 * Hands the shell one opening function for each of three menu entries; a function returns null
 * when its window gets no connection.
 */
#include "maps/ui/RegistaMapas.h"

#include "maps/ui/frmImpContasGerencia.h"
#include "maps/ui/frmImpMapaSubs.h"
#include "maps/ui/frmImpMapaTribunal.h"
#include "shell/Janelas.h"

void RegistaMapas()
{
    RegistaJanela(QStringLiteral("mnuMapaTRib"), [] { return frmImpMapaTribunal::abre(); });
    RegistaJanela(QStringLiteral("mnuImpMapaGerencia"), [] { return frmImpContasGerencia::abre(); });
    RegistaJanela(QStringLiteral("mnuImpMapaSubs"), [] { return frmImpMapaSubs::abre(); });
}
