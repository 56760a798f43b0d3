#include "app/RegistaPrograma.h"

#include "documents/ui/RegistaJanelasDocumentos.h"
#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"
#include "tables/ui/RegistaListagensTabelas.h"

void RegistaPrograma()
{
    Janelas::limpa();
    RegistaJanelasNucleo();
    RegistaListagensTabelas();
    RegistaJanelasDocumentos();
}
