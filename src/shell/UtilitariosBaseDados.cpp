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
#include <stdexcept>

namespace {

bool executa(const std::function<void()>& trabalho, const QString& sucesso)
{
    // The repair and the export refuse some files with a message meant for
    // the user (a plain std::runtime_error): it is shown as it is, not as an
    // unexpected error.
    QString recusa;
    const bool feito = chamaGuardado([&] {
        Ampulheta a;
        try {
            trabalho();
        } catch (const ErroBD&) {
            throw;
        } catch (const std::runtime_error& e) {
            recusa = QString::fromUtf8(e.what());
        }
    });
    if (!feito)
        return false;
    if (!recusa.isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Critico, recusa);
        return false;
    }
    Dialogo::mensagem(Dialogo::Icone::Nenhum, sucesso);
    return true;
}

} // namespace

bool ConfirmaReparacao()
{
    Alerta.Titulo = QStringLiteral("Reparação");
    Alerta.Messa = QStringLiteral("Confirma a Reparação da Base de Dados ?");
    Alerta.Opcao1 = QStringLiteral("Confirma");
    Alerta.Opcao2 = QString();
    return Alerta.DoAlert() == 1;
}

bool RecuperaBaseDados()
{
    if (!ConfirmaReparacao())
        return false;
    return executa([] { Reparacao::repara(FicheiroBaseDados); },
                   QStringLiteral("Recuperação Terminada com Sucesso ."));
}

bool ExportaIntegracao()
{
    return executa([] { ExportacaoIntegracao::exporta(FicheiroBaseDados); },
                   QStringLiteral("Exportacao efectuada com sucesso !"));
}
