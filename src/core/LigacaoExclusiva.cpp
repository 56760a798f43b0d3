/*
 * Opens a year's file and takes it for this connection alone, once a server's year has been
 * refused and this process's own reading connection closed.
 */
#include "core/LigacaoExclusiva.h"

#include "core/Dialecto.h"
#include "core/LigacaoLeitura.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace {

// The program's own shared read connection would hold the file too.
const QString& semLeituraPartilhada(const QString& caminho)
{
    Dialecto::doLocal(caminho).exigeFicheiro(QStringLiteral("Esta operação, que precisa da base de dados só para si,"));
    LigacaoLeitura::fecha();
    return caminho;
}

} // namespace

// The helper runs inside the initialiser, so its refusal and its closing both come before ligacao_
// opens.
LigacaoExclusiva::LigacaoExclusiva(const QString& caminho) : ligacao_(semLeituraPartilhada(caminho))
{
    Dialecto::tomaSo(ligacao_.db());
}

void LigacaoExclusiva::consolida()
{
    Dialecto::consolida(ligacao_.db());
}
