#include "sheets/ui/WImpFolha.h"

// The A4 driver of a supplier sheet: cover, detail pages and observations
// page as ticked, on PrtFolha. Until it is built the request is only kept,
// and nothing is printed.
void WImpFolha::ImpFolhaA4(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& XRubricas)
{
    registaPedido(QStringLiteral("ImpFolhaA4"), EC, MFolha, MTotal, XMes, &XRubricas);
}
