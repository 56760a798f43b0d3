#include "sheets/ConfiguraFolha.h"

#include "core/Configuracao.h"
#include "core/Sql.h"

ConfiguraFolha ConfiguraFolha::le(QSqlDatabase& db)
{
    const std::optional<QSqlRecord> r = Configuracao::registo(db);
    if (!r)
        return {};
    return {Sql::texto(r->value(QStringLiteral("responsavel"))), Sql::texto(r->value(QStringLiteral("local"))),
            Sql::texto(r->value(QStringLiteral("tcontrib")))};
}
