/*
 * Ties the code l0105 to the function that opens the receipts window.
 */
#include "receipts/ui/RegistaRecibos.h"

#include "receipts/ui/WImpRecibos.h"
#include "shell/Janelas.h"

void RegistaRecibos()
{
    RegistaJanela(QStringLiteral("l0105"), [] { return WImpRecibos::abre(); });
}
