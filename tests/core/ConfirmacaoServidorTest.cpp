#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"
#include "ServidorPrivado.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/Pq.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What the process writes to its error output while `f` runs: libpq hands
// the server's notices and warnings there.
QByteArray saidaDeErro(const std::function<void()>& f)
{
    QTemporaryFile ficheiro;
    EXPECT_TRUE(ficheiro.open());
    std::fflush(stderr);
    const int antes = ::dup(STDERR_FILENO);
    ::dup2(ficheiro.handle(), STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(antes, STDERR_FILENO);
    ::close(antes);
    QFile lido(ficheiro.fileName());
    EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
    return lido.readAll();
}

// The commit of a write through `posto`, which is to fail: the text the
// clerk reads.
QString falhaCommit(Transacao& t)
{
    try {
        t.commit();
        ADD_FAILURE() << "um commit cortado dado por feito";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor);
        return e.detalhe();
    }
    return {};
}

// Transactions made on the server of `db` (its administrator's) until one
// of number `xid` is among them: subtransactions of one, each of which
// takes a number of its own.
void fazTransaccoesAte(QSqlDatabase& db, qint64 xid)
{
    const qint64 proxima = Sql::valor(db, "SELECT CAST(CAST(pg_current_xact_id() AS text) AS bigint)").toLongLong();
    if (proxima >= xid)
        return;
    Sql::valor(db, "SELECT set_config('publ_teste.quantas', ?, false)", {QString::number(xid - proxima)});
    Dialecto::executaNoServidor(db, QStringLiteral(R"(
        CREATE TEMP TABLE avanco (n int);
        DO $$ BEGIN
            FOR i IN 1 .. CAST(current_setting('publ_teste.quantas') AS bigint) LOOP
                BEGIN INSERT INTO avanco VALUES (1); EXCEPTION WHEN OTHERS THEN NULL; END;
            END LOOP;
        END $$;)"));
}

class ConfirmacaoServidor : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
    }
    QSqlDatabase* db = nullptr;
};

} // namespace

// Two writes, each reading what the other writes, both before either
// commits: the server fails the second commit for the conflict. The failed
// commit ended the transaction on the server; nothing ends it again (which
// the server would answer with a warning on the error output), the write may
// run again, and the connection takes the next one.
TEST_F(ConfirmacaoServidor, CommitRecusadoPorConflitoNaoDeixaNadaPorFechar)
{
    SO_SERVIDOR("o conflito entre escritas de um servidor");
    Ligacao a(caminhoBase()), b(caminhoBase());
    const QByteArray erros = saidaDeErro([&] {
        Transacao ta(a.db()), tb(b.db());
        Sql::valor(a.db(), "SELECT count(*) FROM bancos WHERE CODIGO = 'A1'");
        Sql::valor(b.db(), "SELECT count(*) FROM bancos WHERE CODIGO = 'B1'");
        Sql::executa(a.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'de a')");
        Sql::executa(b.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('A1', 'de b')");
        ta.commit();
        try {
            tb.commit();
            ADD_FAILURE() << "duas escritas em conflito confirmadas";
        } catch (const ErroBD& e) {
            EXPECT_TRUE(e.repetir()) << e.detalhe().toStdString();
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
        }
    });
    EXPECT_FALSE(erros.contains("WARNING")) << erros.toStdString();
    Transacao t(b.db());
    Sql::executa(b.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('A1', 'de b')");
    t.commit();
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), 2);
}

// A failed statement inside a write, caught by the caller, leaves the
// transaction refusing everything but its end; a commit then is refused
// rather than reported done while the server rolls it back.
TEST_F(ConfirmacaoServidor, CommitDeUmaTransaccaoFalhadaERecusado)
{
    SO_SERVIDOR("uma transacção falhada só é assim num servidor");
    Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'antes')");
    Ligacao a(caminhoBase());
    {
        Transacao t(a.db());
        Sql::executa(a.db(), "UPDATE bancos SET DESCRICAO = 'meio' WHERE CODIGO = 'B1'");
        EXPECT_THROW(Sql::executa(a.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'repetido')"),
                     ErroBD);
        EXPECT_THROW(t.commit(), ErroBD);
    }
    EXPECT_EQ(Sql::valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'").toString(), "antes");
    EXPECT_EQ(Sql::valor(a.db(), "SELECT count(*) FROM bancos").toInt(), 1);
}

// The server's notices of what it skipped do not reach the error output.
TEST_F(ConfirmacaoServidor, AvisosDoQueOServidorSaltouNaoChegamASaidaDeErro)
{
    SO_SERVIDOR("os avisos do servidor");
    const auto s = servidorEnsaio();
    ASSERT_TRUE(s);
    const QByteArray erros = saidaDeErro([&] {
        LigacaoServidor manutencao(*s, QStringLiteral("postgres"));
        Sql::executa(manutencao.db(), "DROP DATABASE IF EXISTS naoexiste_publ");
    });
    EXPECT_EQ(erros, QByteArray());
}

// A connection over the network gives a silent line 16 s, as the README
// says: the system probes it after 8 s quiet, every 4 s, and gives up on
// what goes 16 s unanswered. Read off the connection's own socket.
TEST_F(ConfirmacaoServidor, LigacaoPelaRedeDaUmaLinhaCaladaPorPerdidaEm16s)
{
    SO_SERVIDOR("uma ligação ao servidor pela rede");
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    const int s = pq::PQsocket(Dialecto::ligacaoServidor(posto.db()));
    const auto opcao = [s](int nivel, int nome) {
        int v = -1;
        socklen_t t = sizeof v;
        EXPECT_EQ(::getsockopt(s, nivel, nome, &v, &t), 0);
        return v;
    };
    EXPECT_EQ(opcao(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_KEEPIDLE), 8);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_KEEPINTVL), 4);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_KEEPCNT), 2);
    EXPECT_EQ(opcao(IPPROTO_TCP, TCP_USER_TIMEOUT), 16000);
}

// A line gone silent as the COMMIT came (no reset; the COMMIT taken, its
// answer awaited): the program finds it lost within its bound, by the
// probes, and asks the server. The server still shows the transaction
// running, its session unaware of the loss: that session is ended, which
// settles the transaction as not made, and the clerk reads that nothing was
// written, within the line's bound and the wait for the answer.
TEST_F(ConfirmacaoServidor, LinhaCaladaComTransaccaoEmCursoTerminaASessaoAntiga)
{
    SO_SERVIDOR("cala a ligação ao servidor a meio de uma gravação");
    constexpr int Rede = 2000, Desfecho = 3000;
    const EsperasCurtas esperas(Rede, Desfecho);
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    Transacao t(posto.db());
    const int processo = Sql::valor(posto.db(), "SELECT pg_backend_pid()").toInt();
    Sql::executa(posto.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'calado')");
    proxy->arma(ProxyCorte::Corte::SilencioAntesDoCommit);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(falhaCommit(t), Dialecto::textoNadaGravado());
    // Found lost by the bound, not by an end the line told; and not left to
    // the relay's end of a silent line, half a minute on.
    EXPECT_GE(relogio.elapsed(), Rede - 500);
    EXPECT_LT(relogio.elapsed(), 2 * (Rede + Desfecho));
    EXPECT_TRUE(proxy->cortou());
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {processo}).toInt(), 0);
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), 0);
}

// The commit reached the server and the line is lost before its answer;
// each attempt to connect again is taken and never answered. The wait for
// the server's answer ends within its own bound, not an attempt's ten
// seconds later, and no attempt begins that could outlast it (libpq waits 2
// s at least): silent from the cut, one attempt; refused at once at first
// (the server starting), the attempts go on, and none begins once less than
// 2 s are left, though the line then takes it. The clerk reads that the save
// may have been made (it was).
TEST_F(ConfirmacaoServidor, EsperaPeloDesfechoNaoPassaOSeuLimite)
{
    SO_SERVIDOR("corta a ligação ao servidor a meio de uma gravação");
    // The line's bound, which the connection's attempts have too, well
    // longer than the wait, as the program's are.
    constexpr int Desfecho = 3000;
    const EsperasCurtas esperas(12000, Desfecho);
    const struct {
        const char* nome;
        bool recusa;
        int tentativasCaladas;
    } casos[] = {{"calada desde o corte", false, 1}, {"recusada e calada no fim", true, 0}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto proxy = proxyPara(caminhoBase());
        Ligacao posto(atravesDe(*proxy, caminhoBase()));
        Transacao t(posto.db());
        Sql::executa(posto.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'cortado')",
                     {QStringLiteral("B%1").arg(++n)});
        proxy->recusaDepoisDoCorte(c.recusa);
        proxy->calaDepoisDoCorte(!c.recusa);
        proxy->arma(ProxyCorte::Corte::CommitACaminho);
        proxy->zeraContagem();
        // The wait began before its first turn: once the test's clock, from
        // that turn, passed a second, less than 2 s are left. The line then
        // takes every attempt and answers none.
        int voltas = 0;
        QElapsedTimer desdeAPrimeira;
        const PontoParagem::Escuta antes = PontoParagem::escuta([&](const char* ponto) {
            if (qstrcmp(ponto, "transacao.desfecho") != 0)
                return;
            if (voltas++ == 0)
                desdeAPrimeira.start();
            else if (desdeAPrimeira.elapsed() > Desfecho - 2000)
                proxy->calaDepoisDoCorte(true);
        });
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(falhaCommit(t), Dialecto::textoGravacaoIncerta());
        const qint64 tempo = relogio.elapsed();
        PontoParagem::escuta(antes);
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(proxy->contagem().ligacoes, c.tentativasCaladas);
        // Refused at once, the attempts went on.
        EXPECT_GT(voltas, c.recusa ? 2 : 0);
        EXPECT_LT(tempo, 2 * Desfecho);
    }
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), n);
}

// Another server answers at the address once the line is cut (a standby
// promoted, a server restored, another cluster): it knows nothing of the
// transaction, though it made one of the same number. The clerk reads that
// the save may have been made, never that it was.
TEST_F(ConfirmacaoServidor, OutroServidorNaMoradaNaoDizOQueFoiFeito)
{
    SO_SERVIDOR("outro servidor na morada do servidor do ano");
    ServidorPrivado outro;
    ASSERT_TRUE(outro.arrancou()) << outro.erro().toStdString();
    // There a year of the same name, and the workstations' role with the
    // same password: the program's connection is taken there as here.
    QString base;
    const Servidor posto = LocalAno::servidor(caminhoBase(), &base);
    Dialecto::criaBaseDados(outro.servidor(), base, {}, papeisEnsaio());
    LigacaoServidor administrador(outro.servidor(), base);
    const QString senha = Sql::texto(
        Sql::valor(administrador.db(), "SELECT format('ALTER ROLE %I PASSWORD %L', CAST(? AS text), CAST(? AS text))",
                   {posto.utilizador, LocalAno::palavraPasse(posto)}));
    Dialecto::executaNoServidor(administrador.db(), senha);

    const auto proxy = proxyPara(caminhoBase());
    Ligacao estacao(atravesDe(*proxy, caminhoBase()));
    Transacao t(estacao.db());
    Sql::executa(estacao.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'cortado')");
    const qint64 xid =
        Sql::valor(estacao.db(), "SELECT CAST(CAST(pg_current_xact_id() AS text) AS bigint)").toLongLong();
    fazTransaccoesAte(administrador.db(), xid);
    ASSERT_EQ(Sql::valor(administrador.db(), "SELECT CAST(pg_xact_status(CAST(? AS xid8)) AS text)",
                         {QString::number(xid)})
                  .toString(),
              "committed");
    proxy->desviaDepoisDoCorte(outro.servidor().porta);
    proxy->arma(ProxyCorte::Corte::AntesDoCommit);
    EXPECT_EQ(falhaCommit(t), Dialecto::textoGravacaoIncerta());
    EXPECT_TRUE(proxy->cortou());
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), 0);
}

// The server's identity is read by a session's first write only, and kept
// for its next ones: a commit cut off on its way in a later write is still
// asked of, and answered by, the server that ran it. A session opened again
// reads it afresh.
TEST_F(ConfirmacaoServidor, IdentidadeDoServidorLidaUmaVezPorSessao)
{
    SO_SERVIDOR("a identidade do servidor só existe num servidor");
    const auto proxy = proxyPara(caminhoBase());
    Ligacao estacao(atravesDe(*proxy, caminhoBase()));
    proxy->zeraContagem();
    const auto grava = [&](const char* codigo) {
        Transacao t(estacao.db());
        Sql::executa(estacao.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'x')", {codigo});
        t.commit();
    };
    grava("B1");
    proxy->arma(ProxyCorte::Corte::CommitACaminho);
    grava("B2");
    EXPECT_TRUE(proxy->cortou());
    grava("B3");
    QStringList inicios;
    for (const QByteArray& texto : proxy->contagem().textos)
        if (texto.contains("pg_current_xact_id(),"))
            inicios << (texto.contains("pg_control_system") ? "lida" : "guardada");
    EXPECT_EQ(inicios, QStringList({"lida", "guardada", "lida"}));
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), 3);
}
