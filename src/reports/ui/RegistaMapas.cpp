#include "reports/ui/RegistaMapas.h"

#include "reports/ui/frmImpContasGerencia.h"
#include "reports/ui/frmImpMapaSubs.h"
#include "reports/ui/frmImpMapaTribunal.h"
#include "shell/Janelas.h"

void RegistaMapas()
{
    RegistaJanela(QStringLiteral("mnuMapaTRib"), [] { return frmImpMapaTribunal::abre(); });
    RegistaJanela(QStringLiteral("mnuImpMapaGerencia"), [] { return frmImpContasGerencia::abre(); });
    RegistaJanela(QStringLiteral("mnuImpMapaSubs"), [] { return frmImpMapaSubs::abre(); });
}
