/*
 * Opens the commitment-attribution window for an invoice, or calls the replacement kept in a
 * static slot when one is set.
 */
#include "sheets/ui/CativosFolha.h"

#include "commitments/ui/WFolCat.h"

namespace {

MostraCativos& substituta()
{
    static MostraCativos m;
    return m;
}

// The commitment-attribution window, its attributions signalled to
// `atribuido`.
void mostraJanela(QWidget* pai, const DadosCativos& d, const std::function<void()>& atribuido)
{
    // Matched by position, so the order must follow the window's own fields; XTotal is not passed
    // on.
    WFolCat janela({d.NomeFor, d.TipoNum, d.ValorDoc, d.LFolhaNum, d.LFornecedor, d.LFactTipo, d.LFactNum,
                    d.LRubrica, d.Saldo},
                   pai);
    // `janela` is local, so the connection ends before the referenced `atribuido` can go away.
    QObject::connect(&janela, &WFolCat::atribuido, &janela, [&atribuido] {
        if (atribuido)
            atribuido();
    });
    janela.mostra();
}

} // namespace

void mostraCativos(QWidget* pai, const DadosCativos& dados, const std::function<void()>& atribuido)
{
    if (substituta())
        substituta()(pai, dados, atribuido);
    else
        mostraJanela(pai, dados, atribuido);
}

void defineMostraCativos(MostraCativos mostra) { substituta() = std::move(mostra); }
