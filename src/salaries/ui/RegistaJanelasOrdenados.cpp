#include "salaries/ui/RegistaJanelasOrdenados.h"

#include "salaries/ui/WPROSAL.h"
#include "shell/Janelas.h"

void RegistaJanelasOrdenados()
{
    RegistaJanela(QStringLiteral("E05"), [] { return WPROSAL::abre(); });
}
