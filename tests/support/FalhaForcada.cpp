/*
 * Makes a write fail by creating a trigger in the words of the database's engine, and drops it
 * through the same connection that made it. nome_ doubles as the state: while it holds a name
 * there is a trigger to drop, and once it is empty retira() and the destructor do nothing.
 */
#include "FalhaForcada.h"

#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QAtomicInteger>
#include <QSqlQuery>
#include <QStringList>

#include <utility>

namespace {

bool noServidor(const QSqlDatabase& db) { return Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL; }

} // namespace

// administrador_ is declared before db_, so it is already set when db_'s initialiser reads it;
// where it is null, the caller's connection serves.
FalhaForcada::FalhaForcada(QSqlDatabase& db, const QString& momento, const QString& tabela, const QString& quando,
                           Erro erro)
    : administrador_(noServidor(db) ? ligacaoAdministrador(db) : nullptr),
      db_(administrador_ ? administrador_->db() : db), tabela_(tabela)
{
    Sql::exigeIdentificador(tabela);
    static QAtomicInteger<int> n;
    // The counter gives each trigger of the process its own name, falha_forcada_0, then
    // falha_forcada_1, so several can stand at once.
    nome_ = QStringLiteral("falha_forcada_%1").arg(n.fetchAndAddRelaxed(1));
    const bool disco = erro == Erro::DiscoCheio;
    if (noServidor(db_)) {
        // A row trigger that gives back the row it was given, when it does not fail.
        Sql::executa(db_, QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                         "IF %2 THEN RAISE EXCEPTION %3; END IF; "
                                         "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                              .arg(nome_, quando.isEmpty() ? QStringLiteral("TRUE") : quando,
                                   disco ? QStringLiteral("'could not extend file: No space left on device' "
                                                          "USING ERRCODE = '53100'")
                                         : QStringLiteral("'falha'")));
        Sql::executa(db_, QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                              .arg(nome_, momento, tabela));
    } else {
        Sql::executa(db_, QStringLiteral("CREATE TRIGGER %1 %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                              .arg(nome_, momento, tabela,
                                   quando.isEmpty() ? QString() : QStringLiteral("WHEN ") + quando,
                                   disco ? QStringLiteral("database or disk is full") : QStringLiteral("falha")));
    }
}

FalhaForcada::~FalhaForcada()
{
    try {
        retira();
    } catch (const ErroBD&) {
        // The year goes with the test.
    }
}

void FalhaForcada::retira()
{
    if (nome_.isEmpty())
        return;
    // The name is taken before the drops, so a drop that throws is not tried again by the
    // destructor.
    const QString nome = std::exchange(nome_, {});
    if (noServidor(db_)) {
        // The trigger goes first: PostgreSQL refuses to drop a function that a trigger still uses.
        Sql::executa(db_, QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela_));
        Sql::executa(db_, QStringLiteral("DROP FUNCTION %1()").arg(nome));
    } else {
        Sql::executa(db_, QStringLiteral("DROP TRIGGER %1").arg(nome));
    }
}

QString linhasJuntas(QSqlDatabase& db, const QString& sql, const QString& separador)
{
    QStringList r;
    // Rows 'a', Null and 'b' give "a,b", not "a,,b".
    Sql::percorre(db, sql, {}, [&r](const QSqlQuery& q) {
        if (!q.value(0).isNull())
            r << Sql::texto(q.value(0));
    });
    return r.join(separador);
}
