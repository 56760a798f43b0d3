#include "budget/ui/RegistaJanelasOrcamento.h"

#include "budget/ui/WGrafic.h"
#include "budget/ui/WORCA.h"
#include "shell/Janelas.h"

void RegistaJanelasOrcamento()
{
    RegistaJanela(QStringLiteral("E02"), [] { return WORCA::abre(); });
    // The main window keeps this entry hidden.
    RegistaJanela(QStringLiteral("l07"), [] { return WGrafic::abre(); });
}
