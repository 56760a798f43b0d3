/*
 * Loads and saves the sheet signatories as one set of four texts in the first configura record.
 */
#include "sheets/AssinaturasFolha.h"

#include "core/Configuracao.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"

AssinaturasFolha AssinaturasFolha::le(QSqlDatabase& db)
{
    const std::optional<QSqlRecord> r = Configuracao::registo(db);
    if (!r)
        return {};
    // Values fill the struct by position, so their order must follow its field declarations.
    return {Sql::texto(r->value(QStringLiteral("responsavel"))), Sql::texto(r->value(QStringLiteral("assina"))),
            Sql::texto(r->value(QStringLiteral("nomeassina"))), Sql::texto(r->value(QStringLiteral("local")))};
}

void AssinaturasFolha::grava(QSqlDatabase& db) const
{
    const std::pair<const char*, const QString*> campos[] = {
        {"responsavel", &responsavel}, {"assina", &assina}, {"nomeassina", &nomeassina}, {"local", &local}};
    // Lengths are checked before the transaction opens, so a text too long stops the save with no
    // write begun.
    for (const auto& [nome, valor] : campos)
        TamanhoCampo::verifica(*valor, Configuracao::tamanho(QLatin1String(nome)));
    Transacao t(db);
    // On an empty table MIN(rowid) is Null and the UPDATE would match no row without failing.
    Configuracao::criaSeVazio(db);
    Sql::executa(db,
                 QStringLiteral("UPDATE configura SET responsavel = ?, assina = ?, local = ?, nomeassina = ? "
                                "WHERE rowid = (SELECT MIN(rowid) FROM configura)"),
                 {responsavel, assina, local, nomeassina});
    t.commit();
}
