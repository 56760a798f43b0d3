/*
 * Opens and ends sessions in a loop: entra shows the main window, its closing reaches terminou,
 * and that either signs on again through inicia or quits the event loop.
 */
#include "shell/Sessao.h"

#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "shell/WLogin.h"
#include "shell/WOrvandel.h"

#include <QCoreApplication>

#include <utility>

namespace Sessao {

namespace {

Encerramento& encerramento()
{
    static Encerramento e;
    return e;
}

} // namespace

bool inicia() { return WLogin::IniciaSessao(); }

void entra(const QString& acessos)
{
    auto* principal = new WOrvandel;
    principal->showMaximized();
    // The rights string is applied once the window is shown, and skipped for a user who keeps
    // every menu.
    if (!MenuAcessos::mantemTodosOsMenus(CodUtilizador))
        principal->aplicaAcessos(acessos);
}

void terminou(bool novaSessao)
{
    // The next sign-on may choose another year file, or none.
    LigacaoLeitura::fecha();
    if (!novaSessao || !inicia())
        QCoreApplication::quit();
}

QString descricaoAno()
{
    const QString ano = QStringLiteral("Ano %1").arg(AnoAberto);
    return FicheiroBaseDados.isEmpty() ? ano : ano + QStringLiteral(" · ") + LocalAno::descricao(FicheiroBaseDados);
}

void encerraPrograma()
{
    // An empty std::function tests false, so the program's own exit runs until defineEncerramento
    // sets an action.
    if (const Encerramento& e = encerramento())
        e();
    else
        QCoreApplication::exit(0);
}

Encerramento defineEncerramento(Encerramento novo) { return std::exchange(encerramento(), std::move(novo)); }

} // namespace Sessao
