#include "sheets/ui/WImpFolha.h"

// The observations page: its page is left blank until it is built.
void WImpFolha::ObservacoesFolhaA4(int16_t /*EC*/, const QString& /*MFolha*/, Montante /*MTotal*/,
                                   const CCRubricas& /*XRubricas*/)
{
}
