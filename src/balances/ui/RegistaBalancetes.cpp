/*
 * Ties two menu codes to the balance windows; the lambdas put off opening until an entry is
 * chosen.
 */
#include "balances/ui/RegistaBalancetes.h"

#include "balances/ui/WBalOrcAli.h"
#include "balances/ui/WLISBALPLA.h"
#include "shell/Janelas.h"

void RegistaBalancetes()
{
    RegistaJanela(QStringLiteral("L0204"), [] { return WLISBALPLA::abre(); });
    RegistaJanela(QStringLiteral("l0207"), [] { return WBalOrcAli::abre(); });
}
