#include "shell/UtilitariosBaseDados.h"

#include "controls/Alert.h"
#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "core/ErroBD.h"
#include "core/ExportacaoIntegracao.h"
#include "core/MainMod.h"
#include "core/Reparacao.h"

#include <functional>

namespace {

// trabalho returns what is to be told beside the success ("" for nothing).
bool executa(const std::function<QString()>& trabalho, const QString& sucesso)
{
    QString aviso;
    const bool feito = chamaGuardado([&] {
        Ampulheta a;
        aviso = trabalho();
    });
    if (feito)
        Dialogo::mensagem(Dialogo::Icone::Nenhum, aviso.isEmpty() ? sucesso : sucesso + QStringLiteral("\n\n") + aviso);
    return feito;
}

} // namespace

bool ConfirmaReparacao()
{
    return Alerta.pergunta(QStringLiteral("Reparação"), QStringLiteral("Confirma a Reparação da Base de Dados ?"),
                           QStringLiteral("Confirma"))
           == 1;
}

bool RecuperaBaseDados()
{
    // A workstation's server user is told who repairs the year before he is
    // asked to confirm it.
    if (!chamaGuardado([] { Reparacao::exigeDireitos(FicheiroBaseDados); }) || !ConfirmaReparacao())
        return false;
    return executa([] { return Reparacao::repara(FicheiroBaseDados).textoPerdas(); },
                   QStringLiteral("Recuperação Terminada com Sucesso ."));
}

bool ExportaIntegracao()
{
    return executa(
        [] {
            ExportacaoIntegracao::exporta(FicheiroBaseDados, PastaDados);
            return QString();
        },
                   QStringLiteral("Exportacao efectuada com sucesso !"));
}
