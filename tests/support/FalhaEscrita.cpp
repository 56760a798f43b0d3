#include "FalhaEscrita.h"

#include "ServidorEnsaio.h"

#include "core/Sql.h"

void falhaEscrita(QSqlDatabase& db, const QString& tabela, const QString& quando, const QString& condicao)
{
    Sql::exigeIdentificador(tabela);
    Sql::exigeIdentificador(quando);
    const QString nome = QStringLiteral("falha_%1_%2").arg(tabela, quando.toLower());
    if (!anosNoServidor()) {
        Sql::executa(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 "
                                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                             .arg(nome, quando, tabela, condicao));
        return;
    }
    // The server's own "disk full".
    Sql::executa(db, QStringLiteral("CREATE OR REPLACE FUNCTION falha_escrita() RETURNS trigger LANGUAGE plpgsql "
                                    "AS $$ BEGIN RAISE EXCEPTION 'could not extend file: No space left on device' "
                                    "USING ERRCODE = '53100'; END $$"));
    Sql::executa(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) "
                                    "EXECUTE FUNCTION falha_escrita()")
                         .arg(nome, quando, tabela, condicao));
}
