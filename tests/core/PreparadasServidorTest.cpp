// Statements a server connection keeps: run again without preparing again,
// and never run on a session other than the one that prepared them. And on
// either engine, none kept across a change of the layout.
#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Ligacao.h"
#include "core/PreparadasLigacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

using PreparadasServidor = BaseTeste;

TEST_F(PreparadasServidor, GuardadasDuranteASessao)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor: as sessões do servidor";
    criaBaseAno();
    Ligacao l(caminhoBase());
    QSqlDatabase& db = l.db();
    const QString insere = QStringLiteral("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, ?)");
    // The names of the session's statements of that text.
    const auto preparadas = [&] {
        QStringList r;
        Sql::percorre(db,
                      "SELECT name FROM pg_prepared_statements WHERE statement LIKE '%INSERT INTO tabpostal%' "
                      "AND statement NOT LIKE '%pg_prepared_statements%'",
                      {}, [&](const QSqlQuery& q) { r << q.value(0).toString(); });
        return r;
    };
    Transacao t(db);
    Sql::executa(db, insere, {QStringLiteral("9500"), QStringLiteral("Lugar")});
    const QStringList primeira = preparadas();
    ASSERT_EQ(primeira.size(), 1);
    for (int i = 1; i < 3; ++i)
        Sql::executa(db, insere, {QStringLiteral("95%1").arg(i), QStringLiteral("Lugar %1").arg(i)});
    t.commit();
    EXPECT_EQ(preparadas(), primeira);
    // A new session has none of the old one's statements: the kept one is
    // prepared again, not run by a name the session does not know.
    db.close();
    ASSERT_TRUE(db.open());
    Sql::executa(db, insere, {QStringLiteral("9600"), QStringLiteral("Outro")});
    EXPECT_EQ(preparadas().size(), 1);
    EXPECT_EQ(Sql::valor(db, "SELECT count(*) FROM tabpostal").toLongLong(), 4);
}

// A change of the layout: the statements kept before it are prepared again,
// so a read of every column sees the new one.
TEST_F(PreparadasServidor, DepoisDeMudarOLayout)
{
    QSqlDatabase& db = criaBaseAno();
    Sql::executa(db, "CREATE TABLE t (a INTEGER)");
    Sql::executa(db, "INSERT INTO t (a) VALUES (1)");
    const QString todas = QStringLiteral("SELECT * FROM t");
    const auto colunas = [&] {
        int n = 0;
        Sql::percorre(db, todas, {}, [&](const QSqlQuery& q) { n = q.record().count(); });
        return n;
    };
    EXPECT_EQ(colunas(), 1);
    Sql::executa(db, "ALTER TABLE t ADD COLUMN b INTEGER");
    EXPECT_EQ(colunas(), 2);
}
