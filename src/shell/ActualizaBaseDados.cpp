#include "shell/ActualizaBaseDados.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "core/ActualizacaoEsquema.h"
#include "core/LigacaoActualizacao.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

using ActualizacaoEsquema::IndicesNaoCriados;

namespace {

const QString MsgTabelas = QStringLiteral("Actualização de tabelas decorrida com sucesso !");
const QString MsgIndexados = QStringLiteral("Actualização de indexados decorrida com sucesso !");
const QString MsgCampos = QStringLiteral("Actualização de campos decorrida com sucesso !");

// What a step gave: the indexes it could not make, or that another
// station's upgrade, waited for, left the year complete.
struct Feito {
    IndicesNaoCriados falhas;
    bool noutroPosto = false;
};

// Runs a step on the year held for it, under the busy pointer (a server's
// step may wait seconds for the stations, or for another's upgrade);
// nullopt after the error was shown (the year is then as it was).
// `passos` says which (ActualizacaoEsquema::Passo), for what another
// station's upgrade may have done meanwhile.
std::optional<Feito> executa(const std::function<IndicesNaoCriados(QSqlDatabase&)>& passo, int passos)
{
    return comAmpulheta([&] {
        LigacaoActualizacao ligacao(FicheiroBaseDados, LigacaoActualizacao::Lugar::Menu, passos);
        if (ligacao.actualizadoNoutroPosto())
            return Feito{{}, true};
        return Feito{passo(ligacao.db()), false};
    });
}

// Said in place of the upgrade's messages when another station's upgrade
// did it; of one step's (named as its messages name it), when the year
// holds what that step makes, whatever else it lacks.
bool feitoNoutroPosto(const QString& passo = {})
{
    const QString ano = LocalAno::ano(FicheiroBaseDados);
    Dialogo::mensagem(Dialogo::Icone::Informacao,
                      passo.isEmpty()
                          ? QStringLiteral("O ano %1 foi actualizado noutro posto de trabalho enquanto esperava por "
                                           "essa actualização: está actualizado, não há nada a repetir.")
                                .arg(ano)
                          : QStringLiteral("A actualização de %1 do ano %2 foi feita noutro posto de trabalho "
                                           "enquanto esperava por essa actualização: não há nada a repetir.")
                                .arg(passo, ano));
    return true;
}

// Shows the step's success message, or, when an index was not made, why, in
// its place. True when the step is complete.
bool relata(const IndicesNaoCriados& falhas, const QString& passo, Dialogo::Icone icone, const QString& sucesso)
{
    if (falhas.empty()) {
        Dialogo::mensagem(icone, sucesso);
        return true;
    }
    const QString texto = QStringLiteral("Actualização de %1 não concluída !").arg(passo)
                          + ActualizacaoEsquema::textoIndicesNaoCriados(falhas);
    Dialogo::mensagem(Dialogo::Icone::Aviso, texto);
    return false;
}

} // namespace

bool ActualizaTabelas()
{
    const auto feito = executa(
        [](QSqlDatabase& db) {
            ActualizacaoEsquema::actualizaTabelas(db);
            return IndicesNaoCriados{};
        },
        ActualizacaoEsquema::PassoTabelas);
    if (feito && feito->noutroPosto)
        return feitoNoutroPosto(QStringLiteral("tabelas"));
    return feito && relata(feito->falhas, QStringLiteral("tabelas"), Dialogo::Icone::Nenhum, MsgTabelas);
}

bool ActualizaIndexados()
{
    const auto feito = executa(ActualizacaoEsquema::actualizaIndexados, ActualizacaoEsquema::PassoIndexados);
    if (feito && feito->noutroPosto)
        return feitoNoutroPosto(QStringLiteral("indexados"));
    return feito && relata(feito->falhas, QStringLiteral("indexados"), Dialogo::Icone::Nenhum, MsgIndexados);
}

bool ActualizaCampos()
{
    QCoreApplication::processEvents();
    const auto feito = executa(ActualizacaoEsquema::actualizaCampos, ActualizacaoEsquema::PassoCampos);
    if (feito && feito->noutroPosto)
        return feitoNoutroPosto(QStringLiteral("campos"));
    return feito && relata(feito->falhas, QStringLiteral("campos"), Dialogo::Icone::Informacao, MsgCampos);
}

bool ActualizaBaseDados()
{
    QCoreApplication::processEvents();
    const auto feito = executa(ActualizacaoEsquema::actualiza, ActualizacaoEsquema::TodosPassos);
    if (!feito)
        return false;
    if (feito->noutroPosto)
        return feitoNoutroPosto();
    Dialogo::mensagem(Dialogo::Icone::Nenhum, MsgTabelas);
    const bool indexados = relata(feito->falhas, QStringLiteral("indexados"), Dialogo::Icone::Nenhum, MsgIndexados);
    Dialogo::mensagem(Dialogo::Icone::Informacao, MsgCampos);
    return indexados;
}
