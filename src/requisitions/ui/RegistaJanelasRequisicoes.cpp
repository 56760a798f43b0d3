#include "requisitions/ui/RegistaJanelasRequisicoes.h"

#include "requisitions/ui/WReq.h"
#include "requisitions/ui/WReqTrans.h"
#include "shell/Janelas.h"

void RegistaJanelasRequisicoes()
{
    // Entry and reprint share the one open window; the main window sets its mode.
    const QString instancia = QStringLiteral("WReq");
    RegistaJanela(QStringLiteral("R01"), [] { return WReq::abre(); }, instancia);
    RegistaJanela(QStringLiteral("R02"), [] { return WReq::abre(); }, instancia);
    RegistaJanela(QStringLiteral("reqpe"), [] { return WReqTrans::abre(); });
}
