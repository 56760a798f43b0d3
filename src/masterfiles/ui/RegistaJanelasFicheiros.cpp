/*
 * Ties each menu key to a function that makes its window only when called, so registering builds
 * no window; those of F0101 and F0102 can return null, when the window gets no connection of its
 * own.
 */
#include "masterfiles/ui/RegistaJanelasFicheiros.h"

#include "masterfiles/ui/WFORNECEDOR.h"
#include "masterfiles/ui/WPLANO.h"
#include "masterfiles/ui/WSELAFOR.h"
#include "masterfiles/ui/WSELAPLANO.h"
#include "masterfiles/ui/frmAlteraPlano.h"
#include "masterfiles/ui/frmMudaContas.h"
#include "shell/Janelas.h"

void RegistaJanelasFicheiros()
{
    RegistaJanela(QStringLiteral("F0101"), [] { return WFORNECEDOR::abre(); });
    RegistaJanela(QStringLiteral("F0102"), [] { return WPLANO::abre(); });
    RegistaJanela(QStringLiteral("F0201"), [] { return new WSELAFOR; });
    RegistaJanela(QStringLiteral("F0202"), [] { return new WSELAPLANO; });
    RegistaJanela(QStringLiteral("mnuAlteraRubricas"), [] { return frmMudaContas::abre(); });
    RegistaJanela(QStringLiteral("mnuAlteraplano"), [] { return new frmAlteraPlano; });
}
