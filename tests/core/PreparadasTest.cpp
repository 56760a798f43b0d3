// The prepared statements Sql keeps per connection: reused, bounded, never
// handed out while a caller still reads them, gone with their connection.
#include "AvisosQt.h"
#include "BaseTeste.h"
#include "NumeroErro.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/LigacaoExclusiva.h"
#include "core/Montante.h"
#include "core/PreparadasLigacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDate>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <utility>

using Sql::executa;

namespace {

sqlite3* handleDe(QSqlDatabase& db)
{
    return *static_cast<sqlite3* const*>(db.driver()->handle().constData());
}

// How many times each live statement of the connection with this text has run
// (one entry per statement prepared and not yet finalized). Qt hands SQLite
// the text with its "?" numbered as ":0", ":1"...
QList<int> execucoes(QSqlDatabase& db, QString sql)
{
    for (int i = 0, p = 0; (p = int(sql.indexOf(u'?', p))) >= 0; ++i)
        sql.replace(p, 1, QStringLiteral(":%1").arg(i));
    QList<int> r;
    sqlite3* h = handleDe(db);
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
        if (QString::fromUtf8(sqlite3_sql(s)) == sql)
            r << sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
    }
    return r;
}

int vivas(QSqlDatabase& db)
{
    int n = 0;
    sqlite3* h = handleDe(db);
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        ++n;
    return n;
}

const QString insere = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
const QString todas = QStringLiteral("SELECT a, b FROM t ORDER BY a");

} // namespace

class Preparadas : public BaseTeste {
protected:
    QSqlDatabase& db()
    {
        if (!db_) {
            db_ = &criaBaseAno();
            administra(Dialecto::de(*db_).esquema("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
        }
        return *db_;
    }

private:
    QSqlDatabase* db_ = nullptr;
};

TEST_F(Preparadas, UmaInstrucaoRepetidaEPreparadaUmaVez)
{
    SO_FICHEIRO("conta as execuções nas instruções do motor de ficheiro");
    QSqlDatabase& d = db();
    {
        Transacao t(d);
        for (int i = 0; i < 100; ++i)
            executa(d, insere, {i, QString::number(i)});
        t.commit();
    }
    EXPECT_EQ(execucoes(d, insere), QList<int>({100}));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Sql::valor(d, "SELECT b FROM t WHERE a = ?", {i}).toString(), QString::number(i));
    EXPECT_EQ(execucoes(d, "SELECT b FROM t WHERE a = ?"), QList<int>({10}));
}

TEST_F(Preparadas, GuardaNoMaximoAsUsadasMaisRecentemente)
{
    SO_FICHEIRO("conta as execuções nas instruções do motor de ficheiro");
    QSqlDatabase& d = db();
    const int antes = vivas(d);
    const QString frequente = QStringLiteral("SELECT count(*) FROM t");
    for (int i = 0; i < 2 * PreparadasLigacao::maximo; ++i) {
        Sql::valor(d, QStringLiteral("SELECT %1 FROM t").arg(i));
        if (i % 10 == 0)
            Sql::valor(d, frequente);
    }
    EXPECT_EQ(PreparadasLigacao::quantas(d), PreparadasLigacao::maximo);
    EXPECT_LE(vivas(d), antes + PreparadasLigacao::maximo);
    // Used again and again, it outlived statements prepared after it.
    EXPECT_EQ(execucoes(d, frequente), QList<int>({2 * PreparadasLigacao::maximo / 10 + 1}));
}

TEST_F(Preparadas, MesmaInstrucaoDuranteALeituraDeOutra)
{
    QSqlDatabase& d = db();
    for (int i = 1; i <= 3; ++i)
        executa(d, insere, {i, QString::number(i)});
    // Run once through valor() first, so an idle one is kept for the loop to find.
    Sql::valor(d, todas);

    QStringList lidas;
    QSqlQuery fora = executa(d, todas);
    while (fora.next()) {
        lidas << fora.value(1).toString();
        QSqlQuery dentro = executa(d, todas);
        int n = 0;
        while (dentro.next())
            ++n;
        EXPECT_EQ(n, 3);
        EXPECT_EQ(Sql::valor(d, todas).toInt(), 1);
        EXPECT_TRUE(Sql::existe(d, todas));
    }
    EXPECT_EQ(lidas, QStringList({"1", "2", "3"}));
}

TEST_F(Preparadas, LeituraDeixadaAMeioNaoPrendeALigacao)
{
    QSqlDatabase& d = db();
    executa(d, insere, {1, "1"});
    executa(d, insere, {2, "2"});
    {
        QSqlQuery q = executa(d, todas);
        ASSERT_TRUE(q.next());
    }
    EXPECT_EQ(Sql::valor(d, "SELECT count(*) FROM t").toInt(), 2);

    // What another connection commits is seen: no kept statement holds an old snapshot.
    Ligacao outra(caminhoBase());
    executa(outra.db(), insere, {3, "3"});
    EXPECT_EQ(Sql::valor(d, "SELECT count(*) FROM t").toInt(), 3);
    // Nothing kept is still running: VACUUM refuses to run beside a running statement.
    EXPECT_NO_THROW(executa(d, "VACUUM"));
    EXPECT_NO_THROW(administra("DROP TABLE t"));
}

TEST_F(Preparadas, ValoresDeUmaExecucaoNaoPassamAOutra)
{
    QSqlDatabase& d = db();
    executa(d, insere, {1, "um"});
    // A Null after a text stays Null.
    executa(d, insere, {2, QVariant()});
    EXPECT_TRUE(Sql::existe(d, "SELECT 1 FROM t WHERE a = 2 AND b IS NULL"));
    // Too few values fail as they would on a new statement, instead of taking
    // the previous run's.
    EXPECT_NE(numeroErro([&] { executa(d, insere, {3}); }), 0);
    EXPECT_FALSE(Sql::existe(d, "SELECT 1 FROM t WHERE a = 3"));
    executa(d, insere, {4, "quatro"});
    EXPECT_EQ(Sql::valor(d, "SELECT b FROM t WHERE a = 4").toString(), "quatro");
}

TEST_F(Preparadas, InstrucaoQueFalhaNaoEstragaAsSeguintes)
{
    QSqlDatabase& d = db();
    executa(d, insere, {1, "um"});
    EXPECT_EQ(numeroErro([&] { executa(d, insere, {1, "repetido"}); }), ErroBD::ChaveDuplicada);
    executa(d, insere, {2, "dois"});
    EXPECT_EQ(numeroErro([&] { executa(d, "INSERT INTO nada VALUES (?)", {1}); }), ErroBD::TabelaNaoExiste);
    EXPECT_EQ(numeroErro([&] { executa(d, "INSERT INTO nada VALUES (?)", {1}); }), ErroBD::TabelaNaoExiste);
    {
        // A transaction that fails half-way leaves nothing, and the statements work after it.
        Transacao t(d);
        executa(d, insere, {3, "tres"});
        EXPECT_EQ(numeroErro([&] { executa(d, insere, {2, "outra vez"}); }), ErroBD::ChaveDuplicada);
    }
    executa(d, insere, {4, "quatro"});
    QStringList chaves;
    Sql::percorre(d, "SELECT a FROM t ORDER BY a", {}, [&](const QSqlQuery& q) { chaves << q.value(0).toString(); });
    EXPECT_EQ(chaves, QStringList({"1", "2", "4"}));
}

TEST_F(Preparadas, MudancaDeEsquemaNaoDeixaInstrucoesVelhas)
{
    QSqlDatabase& d = db();
    executa(d, insere, {1, "um"});
    Sql::valor(d, "SELECT count(*) FROM t");
    {
        // Another connection changes the table under the kept statements.
        Ligacao outra(comoAdministrador(caminhoBase()));
        if (anosNoServidor())
            Dialecto::assumeDono(outra.db());
        executa(outra.db(), "ALTER TABLE t ADD COLUMN c INTEGER DEFAULT 5");
    }
    executa(d, insere, {2, "dois"});
    EXPECT_EQ(Sql::valor(d, "SELECT c FROM t WHERE a = 2").toInt(), 5);

    administra("DROP TABLE t");
    EXPECT_EQ(numeroErro([&] { executa(d, insere, {3, "tres"}); }), ErroBD::TabelaNaoExiste);
    administra(Dialecto::de(d).esquema("CREATE TABLE t (b TEXT, a INTEGER PRIMARY KEY)"));
    executa(d, insere, {3, "tres"});
    EXPECT_EQ(Sql::valor(d, "SELECT count(*) FROM t").toInt(), 1);
    EXPECT_EQ(Sql::valor(d, "SELECT b FROM t WHERE a = 3").toString(), "tres");
}

TEST_F(Preparadas, LigacaoFechadaLevaAsSuasInstrucoes)
{
    // A file of its own, so that no other connection of the test holds it.
    const QString caminho = QDir(pasta()).filePath(QStringLiteral("publ2027.db"));
    Esquema::criaBaseDadosAno(caminho);
    const QString nome = QStringLiteral("janela");
    AvisosQt avisos;
    for (int vez = 0; vez < 2; ++vez) {
        // The same name again: a new connection, nothing kept from the old one.
        Ligacao l(caminho, nome);
        if (vez == 0)
            executa(l.db(), "CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)");
        EXPECT_TRUE(execucoes(l.db(), insere).isEmpty());
        Transacao t(l.db());
        executa(l.db(), insere, {10 + vez, "x"});
        t.commit();
        EXPECT_EQ(Sql::valor(l.db(), "SELECT count(*) FROM t").toInt(), vez + 1);
        EXPECT_EQ(execucoes(l.db(), insere), QList<int>({1}));
    }
    EXPECT_TRUE(avisos.lista().isEmpty()) << avisos.lista().join('\n').toStdString();

    // Closed and opened again on the same QSqlDatabase: what Qt finalized on
    // closing is prepared anew.
    {
        Ligacao l(caminho, nome);
        executa(l.db(), insere, {20, "x"});
        l.db().close();
        ASSERT_TRUE(l.db().open());
        executa(l.db(), insere, {21, "x"});
        EXPECT_EQ(execucoes(l.db(), insere), QList<int>({1}));
    }
    // The kept statements went with their connections: the file is free for
    // one that must hold it alone.
    LigacaoExclusiva so(caminho);
    EXPECT_EQ(Sql::valor(so.db(), "SELECT count(*) FROM t").toInt(), 4);
}

namespace {

// The same statement run through a plain query of Qt's, with the values bound
// by Qt: what Sql::executa gave before it bound on the handle.
std::optional<ErroBD> peloQt(QSqlDatabase& d, const QString& sql, const QVariantList& valores, QSqlQuery* saida = nullptr)
{
    QSqlQuery q(d);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(Sql::paraLigar(v));
    std::optional<ErroBD> erro;
    if (!q.exec())
        erro = ErroBD::deQSqlError(q.lastError(), d);
    if (saida)
        *saida = std::move(q);
    return erro;
}

std::optional<ErroBD> pelaLigacao(QSqlDatabase& d, const QString& sql, const QVariantList& valores)
{
    try {
        executa(d, sql, valores);
    } catch (const ErroBD& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

// A write binds its values on the engine's handle: the same types stored, the
// same errors, the same rows changed and last id as through Qt's binding.
TEST_F(Preparadas, EscritaNoMotorIgualAoCaminhoDoQt)
{
    SO_FICHEIRO("a escrita no próprio motor de ficheiro e os seus tipos");
    QSqlDatabase& d = db();
    executa(d, "CREATE TABLE v (n INTEGER PRIMARY KEY, x, y TEXT NOT NULL CHECK (y <> 'mau'))");
    const QString insereV = QStringLiteral("INSERT INTO v (n, x, y) VALUES (?, ?, ?)");
    const QList<QVariant> valores{QVariant(), QString(), QString("texto"), QString(""), 7, true, qlonglong(1) << 40,
                                  2.5, QByteArray("\0ab", 3), QByteArray(), QDate(2026, 3, 1), 3u,
                                  QVariant::fromValue(Montante::deCentimos(1234)), false, -5,
                                  // Nulls of a type: a number's holds 0, a date's goes Qt's way.
                                  QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qlonglong>()),
                                  QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QDate>())};
    for (int i = 0; i < valores.size(); ++i) {
        ASSERT_FALSE(peloQt(d, insereV, {2 * i + 1, valores[i], "y"}));
        executa(d, insereV, {2 * i + 2, valores[i], "y"});
        EXPECT_EQ(Sql::valor(d, "SELECT typeof(x) || ':' || quote(x) FROM v WHERE n = ?", {2 * i + 1}),
                  Sql::valor(d, "SELECT typeof(x) || ':' || quote(x) FROM v WHERE n = ?", {2 * i + 2}))
            << i;
    }

    struct Caso {
        QVariantList valores;
        int numero;
    };
    for (const Caso& c : {Caso{{1, 0, "y"}, ErroBD::ChaveDuplicada}, Caso{{900, 0, QVariant()}, 0},
                          Caso{{901, 0, "mau"}, 0}}) {
        const std::optional<ErroBD> qt = peloQt(d, insereV, c.valores);
        const std::optional<ErroBD> nosso = pelaLigacao(d, insereV, c.valores);
        ASSERT_TRUE(qt && nosso);
        EXPECT_EQ(nosso->numero(), qt->numero());
        EXPECT_EQ(nosso->detalhe(), qt->detalhe());
        if (c.numero) {
            EXPECT_EQ(nosso->numero(), c.numero);
        }
    }

    QSqlQuery qt;
    ASSERT_FALSE(peloQt(d, insereV, {1000, 1, "y"}, &qt));
    QSqlQuery nosso = executa(d, insereV, {1001, 1, "y"});
    EXPECT_EQ(nosso.lastInsertId(), QVariant(qlonglong(1001)));
    EXPECT_EQ(qt.lastInsertId().toLongLong(), 1001); // read from the connection, as ours
    EXPECT_TRUE(nosso.isActive());
    EXPECT_FALSE(nosso.isSelect());
    nosso.finish(); // a caller's finish does not spoil the next report
    const QSqlQuery muda = executa(d, "UPDATE v SET x = ? WHERE n >= ?", {2, 1000});
    EXPECT_EQ(muda.numRowsAffected(), 2);
    EXPECT_EQ(executa(d, insereV, {1002, 1, "y"}).lastInsertId(), QVariant(qlonglong(1002)));
}
