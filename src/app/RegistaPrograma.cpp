#include "app/RegistaPrograma.h"

#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"
#include "tables/ui/RegistaJanelasTabelas.h"
#include "tables/ui/RegistaListagensTabelas.h"
#include "masterfiles/ui/RegistaJanelasFicheiros.h"
#include "sheets/ui/RegistaImpressaoFolhas.h"
#include "sheets/ui/RegistaJanelasFolhas.h"

void RegistaPrograma()
{
    Janelas::limpa();
    RegistaJanelasNucleo();
    RegistaJanelasTabelas();
    RegistaListagensTabelas();
    RegistaJanelasFicheiros();
    RegistaImpressaoFolhas();
    RegistaJanelasFolhas();
}
