/*
 * Adapts the description shared by the place windows to the municipalities, which sit under one
 * parent, the island.
 */
#include "tables/ui/frmConcelhos.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"
#include "tables/ui/JanelasLocais.h"

namespace {

DescricaoJanela descricao()
{
    // Two refusal texts are supplied, one for invoices and one for parishes.
    DescricaoJanela d = JanelasLocais::descricao(TabelasReferencia::concelhos(),
                                                 QStringLiteral("Manutenção da Tabela de Concelhos"),
                                                 {JanelasLocais::recusa(QStringLiteral("Facturas")),
                                                  JanelasLocais::recusa(QStringLiteral("Freguesias"))});
    // The shared description is complete by now; these lines add what is particular to this
    // window.
    d.pais = {JanelasLocais::ilha()};
    d.alturaGrelha = 1900;
    return d;
}

} // namespace

frmConcelhos* frmConcelhos::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmConcelhos(std::move(ligacao)) : nullptr;
}

// The result of abre() goes straight on, null included.
void frmConcelhos::mostra(QWidget* pai) { executaModal(abre(), pai); }

frmConcelhos::frmConcelhos(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
