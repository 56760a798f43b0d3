#include "masterfiles/ui/RegistaJanelasFicheiros.h"

#include "masterfiles/ui/WFORNECEDOR.h"
#include "masterfiles/ui/WPLANO.h"
#include "masterfiles/ui/frmAlteraPlano.h"
#include "masterfiles/ui/frmMudaContas.h"
#include "shell/Janelas.h"

void RegistaJanelasFicheiros()
{
    RegistaJanela(QStringLiteral("F0101"), [] { return WFORNECEDOR::abre(); });
    RegistaJanela(QStringLiteral("F0102"), [] { return WPLANO::abre(); });
    RegistaJanela(QStringLiteral("mnuAlteraRubricas"), [] { return frmMudaContas::abre(); });
    RegistaJanela(QStringLiteral("mnuAlteraplano"), [] { return new frmAlteraPlano; });
}
