#include "sheets/ui/WImpFolha.h"

// The one-page print of a salary sheet, on PrtFolha. Until it is built the
// request is only kept, and nothing is printed.
void WImpFolha::IMPORDENA(int16_t EC, const QString& Folha, Montante TOTALI)
{
    registaPedido(QStringLiteral("IMPORDENA"), EC, Folha, TOTALI, {}, nullptr);
}
