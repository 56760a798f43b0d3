/*
 * Maps l06 to WDIFOLHA and l08 to WImpResFolha1; each window is built when its function is called.
 */
#include "sheetreports/ui/RegistaDiarioFolhas.h"

#include "sheetreports/ui/WDIFOLHA.h"
#include "sheetreports/ui/WImpResFolha1.h"
#include "shell/Janelas.h"

void RegistaDiarioFolhas()
{
    RegistaJanela(QStringLiteral("l06"), [] { return WDIFOLHA::abre(); });
    RegistaJanela(QStringLiteral("l08"), [] { return WImpResFolha1::abre(); });
}
