/*
 * Adapts the shared description of the place windows to the parishes, the lowest level, which need
 * two parents to be chosen.
 */
#include "tables/ui/frmFreguesias.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"
#include "tables/ui/JanelasLocais.h"

namespace {

DescricaoJanela descricao()
{
    // Invoices are the one use named in a refusal, as no place table lies below this one.
    DescricaoJanela d = JanelasLocais::descricao(TabelasReferencia::freguesias(),
                                                 QStringLiteral("Manutenção da Tabela de Freguesias"),
                                                 {JanelasLocais::recusa(QStringLiteral("Facturas"))});
    // The outer parent comes first: the island, then the municipality within it.
    d.pais = {JanelasLocais::ilha(), JanelasLocais::concelho()};
    d.propostaSeleccionada = true; // typing replaces the proposed code
    d.alturaGrelha = 1500;
    return d;
}

} // namespace

frmFreguesias* frmFreguesias::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmFreguesias(std::move(ligacao)) : nullptr;
}

void frmFreguesias::mostra(QWidget* pai) { executaModal(abre(), pai); }

frmFreguesias::frmFreguesias(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
