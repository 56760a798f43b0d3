/*
 * Fills the program's registry of windows and routines by calling one registration function after
 * another, the core windows first and then each subsystem. The registrations themselves live with
 * their subsystems; what is kept here is which of them run and in what order. A new subsystem
 * needs both its header among the includes and its call in the function.
 */
#include "app/RegistaPrograma.h"

#include "printing/WBrowseForOutLookContacts.h"
#include "shell/Janelas.h"
#include "shell/JanelasNucleo.h"

// One line per subsystem, in the order of the layers.
#include "tables/ui/RegistaJanelasTabelas.h"
#include "tables/ui/RegistaListagensTabelas.h"

#include "masterfiles/ui/RegistaJanelasFicheiros.h"

#include "budget/ui/RegistaJanelasOrcamento.h"

#include "documents/ui/RegistaJanelasDocumentos.h"

#include "commitments/ui/RegistaJanelasCativos.h"

#include "sheets/ui/RegistaFundoManeio.h"
#include "sheets/ui/RegistaImpressaoFolhas.h"
#include "sheets/ui/RegistaJanelasFolhas.h"

#include "requisitions/ui/RegistaJanelasRequisicoes.h"

#include "salaries/ui/RegistaJanelasOrdenados.h"

#include "ledger/ui/RegistaListagensFornecedores.h"

#include "receipts/ui/RegistaRecibos.h"

#include "planlistings/ui/RegistaHistoricoRubricas.h"
#include "planlistings/ui/RegistaListagensPlano.h"

#include "balances/ui/RegistaBalancetes.h"

#include "sheetreports/ui/RegistaDiarioFolhas.h"

#include "maps/ui/RegistaMapas.h"

#include "yearchange/ui/RegistaMudancaAno.h"

void RegistaPrograma()
{
    // Comes before the registrations so that they start from a cleared registry; moved further
    // down, it would discard what the calls above it had added.
    Janelas::limpa();
    // The helper object reaches the contacts picker through this hook.
    WBrowseForOutLookContacts::instala();
    RegistaJanelasNucleo();

    RegistaJanelasTabelas();
    RegistaListagensTabelas();

    RegistaJanelasFicheiros();

    RegistaJanelasOrcamento();

    RegistaJanelasDocumentos();

    RegistaJanelasCativos();

    RegistaImpressaoFolhas();
    RegistaJanelasFolhas();
    RegistaFundoManeio();

    RegistaJanelasRequisicoes();

    RegistaJanelasOrdenados();

    RegistaListagensFornecedores();

    RegistaRecibos();

    RegistaListagensPlano();
    RegistaHistoricoRubricas();

    RegistaBalancetes();

    RegistaDiarioFolhas();

    RegistaMapas();

    RegistaMudancaAno();
}
