#include "BaseServidorProprio.h"
#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"
#include "ServidorPrivado.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/Pq.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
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

// The id of the transaction open on `db` (given it now if it had none).
qint64 transaccaoAberta(QSqlDatabase& db)
{
    return Sql::valor(db, "SELECT CAST(CAST(pg_current_xact_id() AS text) AS bigint)").toLongLong();
}

// What the server of `db` says of the transaction id `xid`.
QString estadoTransaccao(QSqlDatabase& db, qint64 xid)
{
    return Sql::texto(Sql::valor(db, "SELECT CAST(pg_xact_status(CAST(? AS xid8)) AS text)", {QString::number(xid)}));
}

// Transactions made on the server of `db` (its administrator's) until one
// of number `xid` is among them: subtransactions of one, each of which
// takes a number of its own.
void fazTransaccoesAte(QSqlDatabase& db, qint64 xid)
{
    const qint64 proxima = transaccaoAberta(db);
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

// The same line found lost by a statement before the commit, which its
// caller caught and committed all the same: the session found lost takes no
// mark, its commit goes alone and fails as such. The server is asked, the
// lost session it still holds is ended, and the clerk reads that nothing was
// written.
TEST_F(ConfirmacaoServidor, SessaoAchadaPerdidaConfirmaSemMarca)
{
    SO_SERVIDOR("cala a ligação ao servidor a meio de uma gravação");
    constexpr int Rede = 2000, Desfecho = 3000;
    const EsperasCurtas esperas(Rede, Desfecho);
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    Transacao t(posto.db());
    const int processo = Sql::valor(posto.db(), "SELECT pg_backend_pid()").toInt();
    Sql::executa(posto.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'calado')");
    proxy->calaJa();
    EXPECT_THROW(Sql::valor(posto.db(), "SELECT 1"), ErroBD);
    proxy->zeraContagem();
    EXPECT_EQ(falhaCommit(t), Dialecto::textoNadaGravado());
    for (const QByteArray& texto : proxy->contagem().textos)
        EXPECT_FALSE(texto.startsWith("INSERT INTO publ_gravacoes")) << texto.constData();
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
    const qint64 xid = transaccaoAberta(estacao.db());
    fazTransaccoesAte(administrador.db(), xid);
    ASSERT_EQ(estadoTransaccao(administrador.db(), xid), "committed");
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

// A save whose start, writes, mark and commit go in one round trip
// (Inicio::Junto), cut as the commit reaches the server: the start's answer
// never came, so the program has neither the transaction's id nor the
// server's identity for it. Its mark, drawn before it was sent, tells the
// server made it: the save is shown done.
TEST_F(ConfirmacaoServidor, InicioSemRespostaPerguntadoPelaMarca)
{
    SO_SERVIDOR("as marcas das gravações só existem num servidor");
    const auto proxy = proxyPara(caminhoBase());
    Ligacao estacao(atravesDe(*proxy, caminhoBase()));
    const auto grava = [&](const char* codigo) {
        Transacao t(estacao.db(), Transacao::Inicio::Junto);
        LeiturasJuntas escrita(estacao.db(), t);
        escrita.junta(QStringLiteral("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'x')"), {codigo});
        escrita.correEConfirma();
    };
    // The session's first write learns that the year keeps marks.
    grava("B1");
    proxy->arma(ProxyCorte::Corte::CommitACaminho);
    EXPECT_NO_THROW(grava("B2"));
    EXPECT_TRUE(proxy->cortou());
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), 2);
}

namespace {

// What a server of the tests' own undergoes at the year's address: a copy
// of its cluster put there, a standby of it before and after its promotion,
// and the year of an earlier release, which keeps no marks of its writes.
// One cluster for the process (ServidorPrivado::doProcesso); each case a
// year of its own on it.
class DesfechoServidor : public BaseServidorProprio {
protected:

    // A station's write begun through a relay to the year's server: a bank
    // of code `codigo`, its transaction's id had. The case holds it open
    // while it copies, starts or promotes a cluster, as long as the machine
    // takes: the server's bound on an idle transaction is lifted for it.
    struct Escrita {
        std::unique_ptr<ProxyCorte> proxy;
        std::unique_ptr<Ligacao> estacao;
        std::unique_ptr<Transacao> t;
        qint64 xid = 0;
    };
    Escrita comeca(const char* codigo) const
    {
        Escrita e;
        e.proxy = proxyPara(local);
        const LimiteOciosaEnsaio semLimite(0);
        e.estacao = std::make_unique<Ligacao>(atravesDe(*e.proxy, local));
        QSqlDatabase& db = e.estacao->db();
        e.t = std::make_unique<Transacao>(db);
        Sql::executa(db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'cortado')", {codigo});
        e.xid = transaccaoAberta(db);
        return e;
    }

    // Its commit cut as `corte` says, the station's next connections going
    // to the server at `porta` (0: the year's); `aPergunta` runs where the
    // program is about to ask what became of it. What the clerk reads:
    // nothing when the save is done.
    static QString corta(Escrita& e, ProxyCorte::Corte corte, int porta, std::function<void()> aPergunta = {})
    {
        e.proxy->desviaDepoisDoCorte(porta);
        e.proxy->arma(corte);
        struct Escuta {
            PontoParagem::Escuta antes;
            ~Escuta() { PontoParagem::escuta(std::move(antes)); }
        } escuta{PontoParagem::escuta([&aPergunta](const char* ponto) {
            if (aPergunta && qstrcmp(ponto, "transacao.desfecho") == 0)
                std::exchange(aPergunta, {})();
        })};
        QString lido;
        try {
            e.t->commit();
        } catch (const ErroBD& erro) {
            EXPECT_EQ(erro.numero(), ErroBD::SemLigacaoServidor);
            lido = erro.detalhe();
        }
        EXPECT_TRUE(e.proxy->cortou());
        return lido;
    }

    // The rows of bank `codigo` in the year on the server `s`.
    int bancos(const ServidorPrivado& s, const char* codigo) const
    {
        LigacaoServidor l(s.servidor(), base);
        return Sql::valor(l.db(), "SELECT count(*) FROM publ.bancos WHERE CODIGO = ?", {codigo}).toInt();
    }

    // Once the standby `s` has replayed what the year's server wrote so far.
    void alcanca(const ServidorPrivado& s) const
    {
        LigacaoServidor origem(servidor->servidor(), base);
        const QString lsn = Sql::texto(Sql::valor(origem.db(), "SELECT CAST(pg_current_wal_insert_lsn() AS text)"));
        LigacaoServidor standby(s.servidor(), base);
        // A bound for a failure only, whatever the machine's load.
        const QDeadlineTimer prazo(120000);
        while (!Sql::sim(Sql::valor(standby.db(), "SELECT pg_last_wal_replay_lsn() >= CAST(? AS pg_lsn)", {lsn}))) {
            ASSERT_FALSE(prazo.hasExpired()) << "o standby não chegou a " << lsn.toStdString();
            QThread::msleep(20);
        }
    }

};

} // namespace

// A copy of the year's cluster put at the address (a backup restored): the
// same system identifier and history, and transactions of its own since.
// Taken while a write was open, it shows that write's id as never made,
// though the year's server made it; run past the next write's id, it shows
// that id made, though no server got that write's COMMIT. Neither answer is
// the write's: the clerk reads that the save may have been made.
TEST_F(DesfechoServidor, CopiaDoClusterNaMoradaNaoDizOQueNaoGuarda)
{
    SO_SERVIDOR("uma cópia do servidor do ano na sua morada");
    Escrita noContador = comeca("C1");
    const std::unique_ptr<ServidorPrivado> copia = servidor->copia(ServidorPrivado::Copia::Separada);
    ASSERT_TRUE(copia->arrancou()) << copia->erro().toStdString();
    LigacaoServidor naCopia(copia->servidor(), base);
    ASSERT_EQ(estadoTransaccao(naCopia.db(), noContador.xid), "aborted");
    EXPECT_EQ(corta(noContador, ProxyCorte::Corte::CommitACaminho, copia->servidor().porta),
              Dialecto::textoGravacaoIncerta());

    Escrita adiante = comeca("C2");
    fazTransaccoesAte(naCopia.db(), adiante.xid);
    ASSERT_EQ(estadoTransaccao(naCopia.db(), adiante.xid), "committed");
    EXPECT_EQ(corta(adiante, ProxyCorte::Corte::AntesDoCommit, copia->servidor().porta),
              Dialecto::textoGravacaoIncerta());

    EXPECT_EQ(bancos(*servidor, "C1"), 1);
    EXPECT_EQ(bancos(*copia, "C1"), 0);
    EXPECT_EQ(bancos(*servidor, "C2"), 0);
    EXPECT_EQ(bancos(*copia, "C2"), 0);
}

// A standby of the year's cluster put at the address, still following it or
// promoted (pg_basebackup -R, pg_ctl promote): it shares the cluster's
// identifier and, until its first checkpoint, its history. The save is told
// done only where the standby holds it; nothing written, never.
TEST_F(DesfechoServidor, StandbyNaMoradaSoDizFeitoOQueGuarda)
{
    SO_SERVIDOR("um standby do servidor do ano na sua morada");
    const std::unique_ptr<ServidorPrivado> standby = servidor->copia(ServidorPrivado::Copia::Standby);
    ASSERT_TRUE(standby->arrancou()) << standby->erro().toStdString();
    // What happens where the program asks: nothing; the standby replays
    // the year's server up to then; and then it is promoted.
    enum class Pergunta { Logo, Alcancado, Promovido };
    const QString incerta = Dialecto::textoGravacaoIncerta();
    const struct {
        const char* codigo;
        ProxyCorte::Corte corte;
        Pergunta pergunta;
        QString lido;
        int noStandby;
    } casos[] = {
        // Following it, in recovery: the COMMIT lost, or made and replayed.
        {"S1", ProxyCorte::Corte::AntesDoCommit, Pergunta::Logo, incerta, 0},
        {"S2", ProxyCorte::Corte::CommitACaminho, Pergunta::Alcancado, QString(), 1},
        // Promoted with the write, and then without the next one.
        {"S3", ProxyCorte::Corte::CommitACaminho, Pergunta::Promovido, QString(), 1},
        {"S4", ProxyCorte::Corte::CommitACaminho, Pergunta::Logo, incerta, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The replay and the promotion run inside the program's wait for
        // the outcome, which they would use up on a loaded machine: there
        // the wait is long, since the standby answers at once once it holds
        // the write. Asked at once, the wait is the program's.
        const EsperasCurtas esperas(EsperasCurtas::Mantem,
                                    c.pergunta == Pergunta::Logo ? EsperasCurtas::Mantem : 120000);
        Escrita e = comeca(c.codigo);
        EXPECT_EQ(corta(e, c.corte, standby->servidor().porta,
                        [&] {
                            if (c.pergunta == Pergunta::Logo)
                                return;
                            alcanca(*standby);
                            if (c.pergunta == Pergunta::Promovido) {
                                ASSERT_TRUE(standby->promove()) << standby->erro().toStdString();
                            }
                        }),
                  c.lido);
        EXPECT_EQ(bancos(*servidor, c.codigo), c.corte == ProxyCorte::Corte::AntesDoCommit ? 0 : 1);
        EXPECT_EQ(bancos(*standby, c.codigo), c.noStandby);
    }
}

// A year laid out before the marks (an earlier release's, not upgraded): its
// saves go on, with no mark, and only the server that ran a cut one tells
// what it made. Once upgraded, a session's saves each leave their mark, in
// the commit's own round trip, those of a station's session kept through the
// upgrade (made on another connection) too; the workstations' role adds and
// reads marks, and changes none, and keeps the sightings of stalled sessions.
TEST_F(DesfechoServidor, AnoSemMarcasGravaEDepoisDaActualizacaoMarca)
{
    SO_SERVIDOR("as marcas das gravações só existem num servidor");
    {
        LigacaoServidor administrador(servidor->servidor(), base);
        Sql::executa(administrador.db(), "DROP SCHEMA publ_gravacoes CASCADE");
    }
    const auto marcaEnviada = [](const ProxyCorte& proxy) {
        for (const QByteArray& texto : proxy.contagem().textos)
            if (texto.startsWith("INSERT INTO publ_gravacoes"))
                return true;
        return false;
    };
    const struct {
        const char* codigo;
        ProxyCorte::Corte corte;
        QString lido;
    } casos[] = {
        {"A1", ProxyCorte::Corte::CommitACaminho, QString()},
        {"A2", ProxyCorte::Corte::AntesDoCommit, Dialecto::textoNadaGravado()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Escrita e = comeca(c.codigo);
        EXPECT_EQ(corta(e, c.corte, 0), c.lido);
        EXPECT_FALSE(marcaEnviada(*e.proxy));
        EXPECT_EQ(bancos(*servidor, c.codigo), c.lido.isEmpty() ? 1 : 0);
    }

    // A commit's texts and round trips on a station's connection, before and
    // after the upgrade.
    const auto proxy = proxyPara(local);
    Ligacao estacao(atravesDe(*proxy, local));
    const auto confirmacao = [&](const char* codigo) {
        Transacao t(estacao.db());
        Sql::executa(estacao.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'guardada')", {codigo});
        proxy->zeraContagem();
        t.commit();
        const ProxyCorte::Contagem c = proxy->contagem();
        EXPECT_EQ(c.idasEVoltas, 1);
        return c.textos;
    };
    EXPECT_EQ(confirmacao("A3"), QByteArrayList{"COMMIT"});
    {
        LigacaoServidor administrador(servidor->servidor(), base);
        Dialecto::assumeDono(administrador.db());
        ActualizacaoEsquema::actualiza(administrador.db());
    }
    for (const char* codigo : {"A4", "A5"}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(confirmacao(codigo),
                  QByteArrayList({"INSERT INTO publ_gravacoes.marcas (marca) VALUES ($1)", "COMMIT"}));
        EXPECT_EQ(bancos(*servidor, codigo), 1);
    }

    EXPECT_EQ(Sql::valor(estacao.db(), "SELECT count(*) FROM publ_gravacoes.marcas").toInt(), 2);
    for (const char* proibida : {"UPDATE publ_gravacoes.marcas SET marca = marca + 1",
                                 "DELETE FROM publ_gravacoes.marcas"}) {
        SCOPED_TRACE(proibida);
        EXPECT_THROW(Sql::executa(estacao.db(), proibida), ErroBD);
    }
    // The sightings of stalled sessions come with the marks: a station adds
    // one, reads it and deletes it once over, and changes none.
    Sql::executa(estacao.db(), "INSERT INTO publ_gravacoes.esperas (espera, vista) VALUES ('1/2/3', 4)");
    EXPECT_THROW(Sql::executa(estacao.db(), "UPDATE publ_gravacoes.esperas SET vista = 0"), ErroBD);
    EXPECT_EQ(Sql::valor(estacao.db(), "SELECT vista FROM publ_gravacoes.esperas WHERE espera = '1/2/3'").toInt(), 4);
    Sql::executa(estacao.db(), "DELETE FROM publ_gravacoes.esperas WHERE espera = '1/2/3'");
}
