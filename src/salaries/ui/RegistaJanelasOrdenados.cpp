/*
 * Ties three menu codes to the functions that open the salary windows; a window is built only when
 * its function runs.
 */
#include "salaries/ui/RegistaJanelasOrdenados.h"

#include "salaries/ui/WAvisosLanc.h"
#include "salaries/ui/WPROSAL.h"
#include "salaries/ui/WSALARIO.h"
#include "shell/Janelas.h"

void RegistaJanelasOrdenados()
{
    RegistaJanela(QStringLiteral("E03"), [] { return WSALARIO::abre(); });
    RegistaJanela(QStringLiteral("E05"), [] { return WPROSAL::abre(); });
    RegistaJanela(QStringLiteral("e06"), [] { return WAvisosLanc::abre(); });
}
