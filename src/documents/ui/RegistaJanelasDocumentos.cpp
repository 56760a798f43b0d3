/*
 * Binds the code E01 to the supplier document entry window.
 */
#include "documents/ui/RegistaJanelasDocumentos.h"

#include "documents/ui/WMOVFOR.h"
#include "shell/Janelas.h"

void RegistaJanelasDocumentos()
{
    RegistaJanela(QStringLiteral("E01"), [] { return WMOVFOR::abre(); });
}
