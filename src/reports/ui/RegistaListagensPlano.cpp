/*
 * Ties four budget listing keys to their windows. The keys mix upper and lower case, as L0202
 * beside l0201, and are handed on exactly as written.
 */
#include "reports/ui/RegistaListagensPlano.h"

#include "reports/ui/WLISDIAPLA.h"
#include "reports/ui/WLISEXTPLA.h"
#include "reports/ui/wlisorca.h"
#include "reports/ui/wlisord.h"
#include "shell/Janelas.h"

void RegistaListagensPlano()
{
    RegistaJanela(QStringLiteral("l0201"), [] { return wlisorca::abre(); });
    RegistaJanela(QStringLiteral("L0202"), [] { return WLISDIAPLA::abre(); });
    RegistaJanela(QStringLiteral("L0203"), [] { return WLISEXTPLA::abre(); });
    RegistaJanela(QStringLiteral("l03"), [] { return wlisord::abre(); });
}
