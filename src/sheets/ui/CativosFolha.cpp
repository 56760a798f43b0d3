#include "sheets/ui/CativosFolha.h"

#include "controls/Dialogo.h"

namespace {

MostraCativos& substituta()
{
    static MostraCativos m;
    return m;
}

// The commitment-attribution window opens here, its attributions signalled
// to `atribuido`. Until that window is part of the build the user is told so.
void mostraJanela(QWidget*, const DadosCativos&, const std::function<void()>&)
{
    Dialogo::mensagem(Dialogo::Icone::Informacao,
                      QStringLiteral("A atribuição de cativos ainda não está disponível nesta versão."));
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
