/*
 * Pairs the code l0107 with a callback that opens WDocsDesp.
 */
#include "sheets/ui/RegistaFundoManeio.h"

#include "shell/Janelas.h"
#include "sheets/ui/WDocsDesp.h"

void RegistaFundoManeio()
{
    RegistaJanela(QStringLiteral("l0107"), [] { return WDocsDesp::abre(); });
}
