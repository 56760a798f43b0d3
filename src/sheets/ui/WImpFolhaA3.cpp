#include "sheets/ui/WImpFolha.h"

// The A3 driver of a supplier sheet: cover and observations side and detail
// side on A3 landscape, on PrtFolha. Until it is built the request is only
// kept, and nothing is printed.
void WImpFolha::ImpFolhaA3(int16_t EC, const QString& MFolha, Montante MTotal, const QString& XMes,
                           const CCRubricas& XRubricas)
{
    registaPedido(QStringLiteral("ImpFolhaA3"), EC, MFolha, MTotal, XMes, &XRubricas);
}
