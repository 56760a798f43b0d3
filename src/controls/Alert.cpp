#include "controls/Alert.h"

#include "controls/Dialogo.h"
#include "controls/WAlert.h"

Alert Alerta;

int16_t Alert::DoAlert() const
{
    // A fresh window each time, so both answer buttons start visible.
    WAlert janela;
    janela.prepara(Titulo, Messa, Opcao1, Opcao2);
    return janela.valida(Dialogo::executa(janela));
}

int16_t Alert::pergunta(const QString& titulo, const QString& texto, const QString& opcao1, const QString& opcao2)
{
    Titulo = titulo;
    Messa = texto;
    Opcao1 = opcao1;
    Opcao2 = opcao2;
    return DoAlert();
}
