/*
 * Ties key l0105 to the callback that opens the receipts window.
 */
#include "reports/ui/RegistaRecibos.h"

#include "reports/ui/WImpRecibos.h"
#include "shell/Janelas.h"

void RegistaRecibos()
{
    RegistaJanela(QStringLiteral("l0105"), [] { return WImpRecibos::abre(); });
}
