#include "app/RegistaPrograma.h"

#include "printing/WBrowseForOutLookContacts.h"
#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"

void RegistaPrograma()
{
    Janelas::limpa();
    WBrowseForOutLookContacts::instala();
    RegistaJanelasNucleo();
}
