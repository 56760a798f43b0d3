/*
 * Ties keys l06 and l08 to the callbacks that open their windows, creating neither window here.
 */
#include "reports/ui/RegistaDiarioFolhas.h"

#include "reports/ui/WDIFOLHA.h"
#include "reports/ui/WImpResFolha1.h"
#include "shell/Janelas.h"

void RegistaDiarioFolhas()
{
    RegistaJanela(QStringLiteral("l06"), [] { return WDIFOLHA::abre(); });
    RegistaJanela(QStringLiteral("l08"), [] { return WImpResFolha1::abre(); });
}
