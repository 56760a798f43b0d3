#include "app/RegistaPrograma.h"

#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"

void RegistaPrograma()
{
    Janelas::limpa();
    RegistaJanelasNucleo();
}
