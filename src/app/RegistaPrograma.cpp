#include "app/RegistaPrograma.h"

#include "documents/ui/RegistaJanelasDocumentos.h"
#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"
#include "tables/ui/RegistaJanelasTabelas.h"
#include "tables/ui/RegistaListagensTabelas.h"
#include "sheets/ui/RegistaImpressaoFolhas.h"
#include "sheets/ui/RegistaJanelasFolhas.h"

void RegistaPrograma()
{
    Janelas::limpa();
    RegistaJanelasNucleo();
    RegistaJanelasTabelas();
    RegistaListagensTabelas();
    RegistaJanelasDocumentos();
    RegistaImpressaoFolhas();
    RegistaJanelasFolhas();
}
