/*
 * Ties menu codes to the supplier report windows. Each code goes in with a lambda around the
 * window's abre, so registering a window does not open it.
 */
#include "ledger/ui/RegistaListagensFornecedores.h"

#include "ledger/ui/WBALFOR.h"
#include "ledger/ui/WDiarioF.h"
#include "ledger/ui/WExtratoF.h"
#include "ledger/ui/WRecapitul.h"
#include "shell/Janelas.h"

void RegistaListagensFornecedores()
{
    RegistaJanela(QStringLiteral("l0101"), [] { return WDiarioF::abre(); });
    RegistaJanela(QStringLiteral("l0103"), [] { return WExtratoF::abre(); });
    RegistaJanela(QStringLiteral("l0104"), [] { return WBALFOR::abre(); });
    RegistaJanela(QStringLiteral("l0106"), [] { return WRecapitul::abre(); });
}
