/*
 * Ties the codes U01 and U02 to lambdas that open each window through abre().
 */
#include "yearchange/ui/RegistaMudancaAno.h"

#include "shell/Janelas.h"
#include "yearchange/ui/WMUDANO.h"
#include "yearchange/ui/WRECUPA.h"

void RegistaMudancaAno()
{
    RegistaJanela(QStringLiteral("U01"), [] { return WMUDANO::abre(); });
    RegistaJanela(QStringLiteral("U02"), [] { return WRECUPA::abre(); });
}
