/*
 * Ties two menu keys to their windows; each window is opened only when its callback runs.
 */
#include "reports/ui/RegistaCativosAlineas.h"

#include "reports/ui/WBalOrcAli.h"
#include "reports/ui/wliscat.h"
#include "shell/Janelas.h"

void RegistaCativosAlineas()
{
    RegistaJanela(QStringLiteral("L04"), [] { return wliscat::abre(); });
    RegistaJanela(QStringLiteral("l0207"), [] { return WBalOrcAli::abre(); });
}
