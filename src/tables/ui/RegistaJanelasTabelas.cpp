#include "tables/ui/RegistaJanelasTabelas.h"

#include "shell/Janelas.h"
#include "tables/ui/WBANCO.h"
#include "tables/ui/WFAMILIAS.h"
#include "tables/ui/WSITUACAO.h"

void RegistaJanelasTabelas()
{
    RegistaJanela(QStringLiteral("T0102"), [] { return WBANCO::abre(); });
    RegistaJanela(QStringLiteral("T0103"), [] { return WFAMILIAS::abre(); });
    RegistaJanela(QStringLiteral("T0104"), [] { return WSITUACAO::abre(); });
}
