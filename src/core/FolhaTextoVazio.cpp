/*
 * All three forms end in the joined read, so the rule for a blank text is written once.
 */
#include "core/FolhaTextoVazio.h"

#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/Sql.h"

bool FolhaTextoVazio(const QString& folha)
{
    return FolhaTextoVazio(LigacaoLeitura::db(), folha);
}

bool FolhaTextoVazio(QSqlDatabase& db, const QString& folha)
{
    return LeiturasJuntas::sozinha(db, true, [&](LeiturasJuntas& juntas, auto& r) {
        FolhaTextoVazio(juntas, folha, r);
    });
}

void FolhaTextoVazio(LeiturasJuntas& juntas, const QString& folha, bool& vazio)
{
    // Set beforehand because a sheet without a row may bring no call to the handler. The handler
    // keeps a reference, so the variable must outlive the run of the joined reads.
    vazio = true;
    juntas.junta(QStringLiteral("SELECT texto FROM folhatexto WHERE folha = ? ORDER BY rowid LIMIT 1"), {folha},
                 [&vazio](const InstrucaoDirecta& q) { vazio = q.texto(0).trimmed().isEmpty(); });
}
