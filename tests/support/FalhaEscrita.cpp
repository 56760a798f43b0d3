/*
 * Creates a disk-full trigger through a temporary whose mantem() stops its destructor from
 * dropping it.
 */
#include "FalhaEscrita.h"

#include "FalhaForcada.h"

#include "core/Sql.h"

void falhaEscrita(QSqlDatabase& db, const QString& tabela, const QString& quando, const QString& condicao)
{
    Sql::exigeIdentificador(quando);
    FalhaForcada(db, QStringLiteral("BEFORE ") + quando, tabela, condicao, FalhaForcada::Erro::DiscoCheio).mantem();
}
