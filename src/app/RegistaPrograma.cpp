#include "app/RegistaPrograma.h"

#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"
#include "sheets/ui/RegistaJanelasFolhas.h"

void RegistaPrograma()
{
    Janelas::limpa();
    RegistaJanelasNucleo();
    RegistaJanelasFolhas();
}
