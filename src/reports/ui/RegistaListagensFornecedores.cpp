/*
 * Ties four supplier listing keys to the windows that print them. Registering builds no window:
 * each callback calls its class's abre, which may also give back null.
 */
#include "reports/ui/RegistaListagensFornecedores.h"

#include "reports/ui/WBALFOR.h"
#include "reports/ui/WDiarioF.h"
#include "reports/ui/WExtratoF.h"
#include "reports/ui/WRecapitul.h"
#include "shell/Janelas.h"

void RegistaListagensFornecedores()
{
    RegistaJanela(QStringLiteral("l0101"), [] { return WDiarioF::abre(); });
    RegistaJanela(QStringLiteral("l0103"), [] { return WExtratoF::abre(); });
    RegistaJanela(QStringLiteral("l0104"), [] { return WBALFOR::abre(); });
    RegistaJanela(QStringLiteral("l0106"), [] { return WRecapitul::abre(); });
}
