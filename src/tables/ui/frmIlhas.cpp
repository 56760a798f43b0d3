/*
 * Describes the islands window, the top level of the places, entirely through the shared
 * description and shows it modally.
 */
#include "tables/ui/frmIlhas.h"

#include "controls/ChamadaGuardada.h"
#include "tables/TabelasReferencia.h"
#include "tables/ui/JanelasLocais.h"

namespace {

DescricaoJanela descricao()
{
    // No parents are set, since an island belongs to no other place. Three refusal texts cover
    // invoices and the two levels below.
    return JanelasLocais::descricao(TabelasReferencia::ilhas(), QStringLiteral("Manutenção da Tabela de Ilhas"),
                                    {JanelasLocais::recusa(QStringLiteral("Facturas")),
                                     JanelasLocais::recusa(QStringLiteral("Concelhos")),
                                     JanelasLocais::recusa(QStringLiteral("Freguesias"))});
}

} // namespace

frmIlhas* frmIlhas::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmIlhas(std::move(ligacao)) : nullptr;
}

void frmIlhas::mostra(QWidget* pai) { executaModal(abre(), pai); }

frmIlhas::frmIlhas(std::unique_ptr<Ligacao> ligacao) : JanelaTabela(descricao(), std::move(ligacao)) {}
