// Statements without values run as one (Sql::executaJuntas): on a server in
// one round trip, stopping at the first that fails, whose error is the one
// reported, wherever it stands in the text.
#include "BaseTeste.h"
#include "NumeroErro.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <functional>

namespace {

class ExecutaJuntas : public BaseTeste {};

} // namespace

TEST_F(ExecutaJuntas, ParaNaPrimeiraQueFalhaEDizPorque)
{
    QSqlDatabase& db = criaBaseAno();
    administra("CREATE TABLE t (a INTEGER PRIMARY KEY)");
    const struct {
        const char* caso;
        QStringList instrucoes;
        int erro;
    } casos[] = {
        {"todas correm", {"INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)"}, 0},
        {"a primeira falha", {"INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (3)"}, ErroBD::ChaveDuplicada},
        {"a do meio falha",
         {"INSERT INTO t VALUES (3)", "INSERT INTO t VALUES (2)", "INSERT INTO t VALUES (4)"},
         ErroBD::ChaveDuplicada},
        {"a última falha", {"INSERT INTO t VALUES (5)", "INSERT INTO nada VALUES (1)"}, ErroBD::TabelaNaoExiste},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A failure is undone to the savepoint, as the index of the layout's
        // upgrade is; the transaction goes on.
        Transacao t(db);
        Sql::executa(db, "SAVEPOINT caso");
        EXPECT_EQ(numeroErro([&] { Sql::executaJuntas(db, c.instrucoes); }), c.erro);
        if (c.erro != 0)
            Sql::executa(db, "ROLLBACK TO SAVEPOINT caso");
        else
            Sql::executa(db, "RELEASE SAVEPOINT caso");
        t.commit();
    }
    QList<qint64> ficam;
    Sql::percorre(db, "SELECT a FROM t ORDER BY a", {}, [&](const QSqlQuery& q) { ficam << q.value(0).toLongLong(); });
    EXPECT_EQ(ficam, QList<qint64>({1, 2}));
}
