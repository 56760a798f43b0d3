#include "core/FolhaTextoVazio.h"

#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/Sql.h"

bool FolhaTextoVazio(const QString& folha)
{
    return FolhaTextoVazio(LigacaoLeitura::db(), folha);
}

bool FolhaTextoVazio(QSqlDatabase& db, const QString& folha)
{
    const QVariant texto =
        Sql::valor(db, QStringLiteral("SELECT texto FROM folhatexto WHERE folha = ? ORDER BY rowid LIMIT 1"), {folha});
    return Sql::texto(texto).trimmed().isEmpty();
}
