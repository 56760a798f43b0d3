#include "printing/PerguntaDestino.h"

#include "controls/Alert.h"

int16_t PerguntaDestino(const QString& titulo, const QString& mensagem)
{
    Alerta.Titulo = titulo;
    Alerta.Messa = mensagem;
    Alerta.Opcao1 = QStringLiteral("&Ecran");
    Alerta.Opcao2 = QStringLiteral("&Impressora");
    const int16_t resposta = Alerta.DoAlert();
    return resposta == 1 || resposta == 2 ? resposta : int16_t(0);
}

QString DestinoImpressao(int16_t EC)
{
    switch (EC) {
    case 1: return QStringLiteral("S");
    case 2: return QStringLiteral("P");
    default: return {};
    }
}
