#include "app/RegistaPrograma.h"

#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"
#include "sheets/ui/RegistaImpressaoFolhas.h"

void RegistaPrograma()
{
    Janelas::limpa();
    RegistaJanelasNucleo();
    RegistaImpressaoFolhas();
}
