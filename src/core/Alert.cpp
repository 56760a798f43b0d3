#include "core/Alert.h"

#include "core/Dialogo.h"
#include "core/WAlert.h"

Alert Alerta;

int16_t Alert::DoAlert() const
{
    // A fresh window each time, so both answer buttons start visible.
    WAlert janela;
    janela.prepara(Titulo, Messa, Opcao1, Opcao2);
    return janela.valida(Dialogo::executa(janela));
}
