#include "shell/Sessao.h"

#include "core/EntradaUtilizador.h"
#include "core/MainMod.h"
#include "shell/WLogin.h"
#include "shell/WOrvandel.h"

#include <QCoreApplication>

namespace Sessao {

bool inicia() { return WLogin::IniciaSessao(); }

void entra(const QString& acessos)
{
    auto* principal = new WOrvandel;
    principal->showMaximized();
    if (NomeUtilizador != EntradaUtilizador::NomeFornecedor)
        principal->aplicaAcessos(acessos);
}

void terminou(bool novaSessao)
{
    if (!novaSessao || !inicia())
        QCoreApplication::quit();
}

} // namespace Sessao
