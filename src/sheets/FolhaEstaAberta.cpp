/*
 * Picks the key column from the nature, so a value other than "F" searches by numord, then
 * compares the aberto of the lowest-rowid line with "S".
 */
#include "sheets/FolhaEstaAberta.h"

#include "core/Sql.h"

bool FolhaEstaAberta(QSqlDatabase& db, const QString& natureza, const QString& numero)
{
    const QString campo = natureza == u"F" ? QStringLiteral("numfolha") : QStringLiteral("numord");
    const QVariant aberto =
        Sql::valor(db, QStringLiteral("SELECT aberto FROM movfolha WHERE %1 = ? ORDER BY rowid LIMIT 1").arg(campo),
                   {numero});
    return Sql::texto(aberto) == u"S";
}
