/*
 * Puts a two-way question and turns its answer into a destination text.
 */
#include "printing/PerguntaDestino.h"

#include "controls/Alert.h"

int16_t PerguntaDestino(const QString& titulo, const QString& mensagem, const QString& opcaoEcran,
                        const QString& opcaoImpressora)
{
    const int16_t resposta =
        Alerta.pergunta(titulo, mensagem, opcaoEcran, opcaoImpressora);
    // Any answer but 1 or 2 becomes 0, which DestinoImpressao() turns into "".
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
