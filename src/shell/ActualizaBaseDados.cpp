#include "shell/ActualizaBaseDados.h"

#include "core/ActualizacaoEsquema.h"
#include "controls/Dialogo.h"
#include "core/ErroBD.h"
#include "core/LigacaoExclusiva.h"
#include "core/MainMod.h"
#include "controls/MostraErro.h"

#include <QCoreApplication>

#include <functional>

namespace {

const QString MsgTabelas = QStringLiteral("Actualização de tabelas decorrida com sucesso !");
const QString MsgIndexados = QStringLiteral("Actualização de indexados decorrida com sucesso !");
const QString MsgCampos = QStringLiteral("Actualização de campos decorrida com sucesso !");

bool executa(const std::function<void(QSqlDatabase&)>& passo)
{
    try {
        LigacaoExclusiva ligacao(FicheiroBaseDados);
        passo(ligacao.db());
        return true;
    } catch (const ErroBD& e) {
        MostraErro(e);
    }
    return false;
}

} // namespace

bool ActualizaTabelas()
{
    if (!executa(ActualizacaoEsquema::actualizaTabelas))
        return false;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, MsgTabelas);
    return true;
}

bool ActualizaIndexados()
{
    if (!executa(ActualizacaoEsquema::actualizaIndexados))
        return false;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, MsgIndexados);
    return true;
}

bool ActualizaCampos()
{
    QCoreApplication::processEvents();
    if (!executa(ActualizacaoEsquema::actualizaCampos))
        return false;
    Dialogo::mensagem(Dialogo::Icone::Informacao, MsgCampos);
    return true;
}

bool ActualizaBaseDados()
{
    QCoreApplication::processEvents();
    if (!executa(ActualizacaoEsquema::actualiza))
        return false;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, MsgTabelas);
    Dialogo::mensagem(Dialogo::Icone::Nenhum, MsgIndexados);
    Dialogo::mensagem(Dialogo::Icone::Informacao, MsgCampos);
    return true;
}
