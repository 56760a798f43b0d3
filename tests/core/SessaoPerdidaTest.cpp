#include "BaseTeste.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/SessoesParadas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <thread>

// What becomes on the server of a station's session lost with a write open
// in it (its COMMIT never arrived): it holds the rows it wrote from every
// station only until the server's bound on an idle transaction ends it, or
// until the station, back, ends it itself.

namespace {

class SessaoPerdida : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'antes')");
    }

    QString descricao() { return Sql::texto(Sql::valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'")); }
    bool sessaoNoServidor(int processo)
    {
        return Sql::valor(*db, "SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {processo}).toInt() > 0;
    }

    // A station's write of the row B1 through `proxy`, left open on the
    // server: the line goes silent as its COMMIT leaves (`corte`), and every
    // attempt to reach the server again is silent too; `calada` runs then,
    // beside it. The clerk reads that the save may have been made. Returns
    // the session's server process.
    int gravacaoCalada(ProxyCorte& proxy, Ligacao& posto, ProxyCorte::Corte corte,
                       const std::function<void()>& calada = {})
    {
        Transacao t(posto.db());
        const int processo = Sql::valor(posto.db(), "SELECT pg_backend_pid()").toInt();
        Sql::executa(posto.db(), "UPDATE bancos SET DESCRICAO = 'calado' WHERE CODIGO = 'B1'");
        proxy.calaDepoisDoCorte(true);
        proxy.arma(corte);
        std::thread aoCalar;
        if (calada)
            aoCalar = std::thread([&] {
                const QDeadlineTimer prazo(30000);
                while (!proxy.cortou() && !prazo.hasExpired())
                    QThread::msleep(2);
                calada();
            });
        try {
            t.commit();
            ADD_FAILURE() << "um commit calado dado por feito";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), Dialecto::textoGravacaoIncerta());
        }
        if (aoCalar.joinable())
            aoCalar.join();
        EXPECT_TRUE(proxy.cortou());
        return processo;
    }

    // Another station's save of the row B1, run again as a window runs it
    // (repeteConflitos), `corridas` counting its runs: the clerk's error,
    // its number in `numero`; empty and 0 once it was made.
    QString outroPostoGrava(int& corridas, int& numero)
    {
        numero = 0;
        try {
            Ligacao outro(caminhoBase());
            repeteConflitos([&] {
                ++corridas;
                Transacao t(outro.db());
                Sql::executa(outro.db(), "UPDATE bancos SET DESCRICAO = 'outro posto' WHERE CODIGO = 'B1'");
                t.commit();
            });
            return {};
        } catch (const ErroBD& e) {
            numero = e.numero();
            return e.detalhe();
        }
    }

    // What became of another station's saves of the row (outroPostoGrava),
    // `vezes` one after another, the first begun as a station's save was cut
    // as `corte`, the server's bound on an idle transaction made `limite` for
    // both; the silent lines' bounds short.
    struct OutroPosto {
        int processo = 0; // the cut save's session
        QStringList erros;  // each save's
        QList<int> numeros; // each save's error's, 0 once made
        QList<QTime> fins;  // when each save ended, on the workstation's clock
        int corridas = 0;  // the last save's runs
        qint64 feita = -1; // milliseconds from the cut to the last save's end
    };
    OutroPosto outroPostoDepoisDoCorte(ProxyCorte::Corte corte, int limite, int vezes = 1)
    {
        const EsperasCurtas esperas(2000, 1000);
        const LimiteOciosaEnsaio curto(limite);
        const auto proxy = proxyPara(caminhoBase());
        Ligacao posto(atravesDe(*proxy, caminhoBase()));
        OutroPosto r;
        QElapsedTimer desdeOCorte;
        r.processo = gravacaoCalada(*proxy, posto, corte, [&] {
            desdeOCorte.start();
            for (int vez = 0; vez < vezes; ++vez) {
                r.corridas = 0;
                int numero = 0;
                r.erros.append(outroPostoGrava(r.corridas, numero));
                r.numeros.append(numero);
                r.fins.append(QTime::currentTime());
            }
            r.feita = desdeOCorte.elapsed();
        });
        return r;
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

// The bounds the server keeps on a program's session over the network, as
// the README gives them: probes after 8 s quiet, every 4 s, what it sends
// given up after 16 s unanswered, a transaction idle 20 s ended, 5 minutes
// for a long step's.
TEST_F(SessaoPerdida, LimitesDaSessaoNoServidor)
{
    SO_SERVIDOR("os limites de uma sessão do servidor");
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    const auto ajuste = [&](const char* nome) {
        return Sql::texto(Sql::valor(posto.db(), "SELECT setting FROM pg_settings WHERE name = ?",
                                     {QString::fromLatin1(nome)}));
    };
    EXPECT_EQ(ajuste("tcp_keepalives_idle"), "8");
    EXPECT_EQ(ajuste("tcp_keepalives_interval"), "4");
    EXPECT_EQ(ajuste("tcp_keepalives_count"), "2");
    EXPECT_EQ(ajuste("tcp_user_timeout"), "16000");
    EXPECT_EQ(ajuste("idle_in_transaction_session_timeout"), "20000");
    // A long step's transaction: 5 minutes.
    Transacao longa(posto.db(), Transacao::Modo::Leitura, Transacao::Passo::Longo);
    EXPECT_EQ(ajuste("idle_in_transaction_session_timeout"), "300000");
}

// The line goes silent as the COMMIT of an UPDATE leaves, the server's side
// of it kept up (the relay answers for the station, as a VPN or a NAT in
// between may), and the station never comes back. Another station's save of
// the same row waits on the row's lock; the server ends the lost session
// once its transaction stayed idle for its bound, and the other save is made
// then, within the five seconds of its lock wait, not refused as locked.
TEST_F(SessaoPerdida, OutroPostoGravaALinhaAoFimDoLimite)
{
    SO_SERVIDOR("uma sessão perdida com uma gravação aberta no servidor");
    constexpr int Limite = 3000;
    const OutroPosto r = outroPostoDepoisDoCorte(ProxyCorte::Corte::SilencioComOCommit, Limite);
    EXPECT_EQ(r.erros, QStringList{QString()});
    // Ended by the bound: not before it, and within the lock's wait, at the
    // first run.
    EXPECT_EQ(r.corridas, 1);
    EXPECT_GE(r.feita, Limite - 500);
    EXPECT_LT(r.feita, 5000);
    EXPECT_EQ(descricao(), "outro posto");
    EXPECT_FALSE(sessaoNoServidor(r.processo));
}

// The line goes silent in the middle of what the save sent as its COMMIT
// left: the relay passed the save's mark on and kept the COMMIT. The server
// wrote the mark, and waits for the rest with the rows held; neither its
// bound on an idle transaction (kept between round trips only) nor its
// probes of the line (the relay answers them) end that. Another station's
// save meets the lock and, its five seconds over, sees the session stalled
// for the first time: the clerk is told that a workstation that seems gone
// holds the record, and from when to try again (the bound from that
// sighting). Tried again at once, the save meets the lock again, waits the
// rest of the bound itself, ends the session, and is made: one refusal.
TEST_F(SessaoPerdida, OutroPostoTerminaUmaGravacaoParadaAMeio)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    constexpr int Limite = 7000, Bloqueio = 5000;
    const OutroPosto r = outroPostoDepoisDoCorte(ProxyCorte::Corte::SilencioAntesDoCommit, Limite, 2);
    ASSERT_EQ(r.numeros, (QList<int>{ErroBD::FicheiroBloqueado, 0})) << r.erros.join(" / ").toStdString();
    const QRegularExpressionMatch hora = QRegularExpression(QStringLiteral(R"(\d\d:\d\d:\d\d)")).match(r.erros[0]);
    ASSERT_TRUE(hora.hasMatch()) << r.erros[0].toStdString();
    const QTime livre = QTime::fromString(hora.captured(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(r.erros[0], textoSessaoParada(livre));
    // Its first sighting is as the refusal comes, so the time it gives is
    // the bound after that, rounded up to the second.
    EXPECT_GE(r.fins[0].msecsTo(livre), Limite - 1000);
    EXPECT_LE(r.fins[0].msecsTo(livre), Limite + 1500);
    EXPECT_EQ(r.corridas, 2);
    EXPECT_GE(r.feita, Bloqueio + Limite - 500);
    EXPECT_LT(r.feita, 2 * Bloqueio + Limite);
    EXPECT_EQ(descricao(), "outro posto");
    EXPECT_FALSE(sessaoNoServidor(r.processo));
}

// The same save lost, the server's bound far off; the line comes back. The
// station's next save of the row ends its own lost session first, and is
// made at once, not refused after the lock's five seconds as held by
// another user.
TEST_F(SessaoPerdida, PostoDeVoltaTerminaASuaSessaoPerdida)
{
    SO_SERVIDOR("uma sessão perdida com uma gravação aberta no servidor");
    const EsperasCurtas esperas(2000, 1000);
    const auto proxy = proxyPara(caminhoBase());
    Ligacao posto(atravesDe(*proxy, caminhoBase()));
    const int processo = gravacaoCalada(*proxy, posto, ProxyCorte::Corte::SilencioComOCommit);
    ASSERT_TRUE(sessaoNoServidor(processo));
    proxy->calaDepoisDoCorte(false);
    QElapsedTimer relogio;
    relogio.start();
    Transacao t(posto.db());
    Sql::executa(posto.db(), "UPDATE bancos SET DESCRICAO = 'de volta' WHERE CODIGO = 'B1'");
    t.commit();
    EXPECT_LT(relogio.elapsed(), 2500);
    EXPECT_EQ(descricao(), "de volta");
    EXPECT_FALSE(sessaoNoServidor(processo));
}

// The station ends its own lost session only: a session of the same
// process number that is not its own (another connection's, here one still
// open) is left alone.
TEST_F(SessaoPerdida, SoTerminaUmaSessaoSua)
{
    SO_SERVIDOR("as sessões de um servidor");
    Ligacao outra(caminhoBase());
    const int deOutra = Sql::valor(outra.db(), "SELECT pg_backend_pid()").toInt();
    Ligacao::terminaSessao(*db, deOutra);
    EXPECT_TRUE(sessaoNoServidor(deOutra));
    EXPECT_EQ(Sql::valor(outra.db(), "SELECT 1").toInt(), 1);
}

namespace {

// A session of the program's on the year, driven by hand on its own
// connection to stand in for a station in a given state.
struct SessaoAMao {
    explicit SessaoAMao(const QString& local)
        : ligacao(local), c(Dialecto::ligacaoServidor(ligacao.db())), processo(pq::PQbackendPID(c))
    {
    }
    void executa(const char* sql)
    {
        PGresult* r = pq::PQexec(c, sql);
        const ExecStatusType e = pq::PQresultStatus(r);
        pq::PQclear(r);
        ASSERT_TRUE(e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK) << sql << ": " << pq::PQerrorMessage(c);
    }
    // Sent, its answer never read: the session goes on with it alone.
    void envia(const char* sql) { ASSERT_TRUE(pq::PQsendQuery(c, sql)) << sql; }
    // The COPY sent ended with no rows, its answers read.
    void acabaCopia()
    {
        PGresult* copia = pq::PQgetResult(c);
        const ExecStatusType e = pq::PQresultStatus(copia);
        pq::PQclear(copia);
        ASSERT_EQ(e, PGRES_COPY_IN) << pq::PQerrorMessage(c);
        ASSERT_EQ(pq::PQputCopyEnd(c, nullptr), 1);
        while (PGresult* r = pq::PQgetResult(c)) {
            EXPECT_EQ(pq::PQresultStatus(r), PGRES_COMMAND_OK) << pq::PQerrorMessage(c);
            pq::PQclear(r);
        }
    }

    Ligacao ligacao;
    PGconn* c;
    int processo;
};

} // namespace

// What is ended as a stalled session: only one of the program's, of the
// year, that wrote and then waited for its workstation, in the middle of
// what it sent, for the whole bound since any station first saw it so; every
// other session is left alone, whatever it waits for and since when its
// statement began: one sending a result its workstation has not read yet,
// one taking in COPY rows as they come, one running a long statement. The
// stand-in for a cut pipeline is a COPY whose rows never come: it waits for
// its workstation as a cut pipeline does. Three looks, by three stations
// (connections), the second within the bound, the third past it from the
// first only: the first sighting is the one that counts, whoever made it,
// and it is kept in the year, where a station of another process (or one
// started again) finds it.
TEST_F(SessaoPerdida, SoTerminaAsSessoesParadasPeloLimite)
{
    SO_SERVIDOR("as sessões de um servidor");
    constexpr int Limite = 4000;
    const LimiteOciosaEnsaio curto(Limite);
    Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B2', ''), ('B3', ''), ('B4', ''), ('B5', ''), "
                      "('B6', ''), ('B7', ''), ('B8', '')");
    const QString local = caminhoBase();
    const auto estado = [&](int processo) {
        return Sql::texto(Sql::valor(*db, "SELECT COALESCE(wait_event, state) FROM pg_stat_activity WHERE pid = ?",
                                     {processo}));
    };
    const auto espera = [&](int processo, const char* evento) {
        const QDeadlineTimer prazo(30000);
        while (estado(processo) != QLatin1String(evento)) {
            ASSERT_FALSE(prazo.hasExpired()) << processo << " não chegou a " << evento;
            QThread::msleep(10);
        }
    };

    // The one to end: it wrote, and waits for its workstation.
    SessaoAMao parada(local);
    parada.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO = 'B1'");
    parada.envia("COPY bancos (CODIGO) FROM STDIN");
    // Stalled alike, and seen so, a bound ago, by a station of another
    // process.
    SessaoAMao vistaNoutro(local);
    vistaNoutro.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'vista noutro' WHERE CODIGO = 'B8'");
    vistaNoutro.envia("COPY bancos (CODIGO) FROM STDIN");
    // Waits for its workstation without having written.
    SessaoAMao semEscrita(local);
    semEscrita.envia("COPY bancos (CODIGO) FROM STDIN");
    // Waits alike, but is not the program's.
    SessaoAMao alheia(local);
    alheia.executa("SET application_name = 'outro'; BEGIN; UPDATE bancos SET DESCRICAO = 'x' WHERE CODIGO = 'B3'");
    alheia.envia("COPY bancos (CODIGO) FROM STDIN");
    // Waits so as the first: its workstation then goes on, and waits anew.
    SessaoAMao renovada(local);
    renovada.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'renovada' WHERE CODIGO = 'B2'");
    renovada.envia("COPY bancos (CODIGO) FROM STDIN");
    // Runs a long statement.
    SessaoAMao longa(local);
    longa.envia("BEGIN; UPDATE bancos SET DESCRICAO = 'longa' WHERE CODIGO = 'B4'; SELECT pg_sleep(60)");
    // Its statement waits long for a lock, and then for its workstation
    // for a moment only: begun longer ago than the bound, not stalled for it.
    SessaoAMao tardia(local);
    SessaoAMao bloqueia(local);
    bloqueia.executa("SET idle_in_transaction_session_timeout = 0; BEGIN; LOCK TABLE familias IN SHARE MODE");
    tardia.executa("SET lock_timeout = 0; BEGIN; UPDATE bancos SET DESCRICAO = 'tardia' WHERE CODIGO = 'B5'");
    tardia.envia("COPY familias (CODIGO) FROM STDIN");
    // Sends a result, in a transaction that wrote, faster than its
    // workstation reads it (here never).
    SessaoAMao aEnviar(local);
    aEnviar.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'a enviar' WHERE CODIGO = 'B6'");
    aEnviar.envia("SELECT repeat('x', 1000) FROM generate_series(1, 200000)");
    // Takes in COPY rows, in a transaction that wrote, as its workstation
    // sends them, a block every tenth of a second.
    SessaoAMao copia(local);
    copia.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'copia' WHERE CODIGO = 'B7'");
    copia.envia("COPY bancos (CODIGO) FROM STDIN");
    std::atomic<bool> copiaAcaba{false};
    std::thread linhas([&] {
        PGresult* inicio = pq::PQgetResult(copia.c);
        const bool aceite = pq::PQresultStatus(inicio) == PGRES_COPY_IN;
        pq::PQclear(inicio);
        // Rows in blocks of 8187 bytes: with its header, each message is
        // the 8192 bytes that libpq sends at once, with nothing left behind.
        for (qint64 n = 0; aceite && !copiaAcaba;) {
            QByteArray bloco;
            for (int i = 0; i < 743; ++i)
                bloco += QByteArray::number(n++).rightJustified(10, '0') + '\n';
            bloco += QByteArray::number(n++).rightJustified(13, '0') + '\n';
            if (pq::PQputCopyData(copia.c, bloco.constData(), int(bloco.size())) != 1)
                break;
            QThread::msleep(100);
        }
    });
    struct Junta {
        std::atomic<bool>& acaba;
        std::thread& t;
        ~Junta()
        {
            acaba = true;
            t.join();
        }
    } juntaLinhas{copiaAcaba, linhas};

    for (const SessaoAMao* s : {&parada, &vistaNoutro, &semEscrita, &alheia, &renovada})
        espera(s->processo, "ClientRead");
    espera(longa.processo, "PgSleep");
    espera(tardia.processo, "relation");
    espera(aEnviar.processo, "ClientWrite");
    const auto linhasDaCopia = [&] {
        return Sql::inteiro(
            Sql::valor(*db, "SELECT tuples_processed FROM pg_stat_progress_copy WHERE pid = ?", {copia.processo}));
    };
    {
        const QDeadlineTimer prazo(30000);
        while (linhasDaCopia() == 0) {
            ASSERT_FALSE(prazo.hasExpired()) << "a cópia não recebeu linhas";
            QThread::msleep(10);
        }
    }

    // Seen for the first time: nothing ended, however long ago the
    // statements began; the sightings kept in the year.
    QElapsedTimer desdeAPrimeira;
    desdeAPrimeira.start();
    const SessoesParadas primeira = terminaSessoesParadas(db->connectionName());
    EXPECT_EQ(primeira.terminadas, 0);
    EXPECT_TRUE(primeira.novas);
    EXPECT_GT(primeira.faltaMs, Limite - 1000);
    EXPECT_LE(primeira.faltaMs, Limite);
    const auto vistaDe = [&](int processo) {
        return Sql::texto(Sql::valor(*db, "SELECT espera FROM publ_gravacoes.esperas WHERE split_part(espera, '/', 1) = ?",
                                     {QString::number(processo)}));
    };
    ASSERT_FALSE(vistaDe(parada.processo).isEmpty());
    // That station's sighting of the other, moved a bound back: as another
    // process's made then.
    const QString noutro = vistaDe(vistaNoutro.processo);
    ASSERT_FALSE(noutro.isEmpty());
    Sql::executa(*db, "DELETE FROM publ_gravacoes.esperas WHERE espera = ?", {noutro});
    Sql::executa(*db,
                 "INSERT INTO publ_gravacoes.esperas (espera, vista) "
                 "SELECT ?, CAST(extract(epoch FROM clock_timestamp()) * 1000 AS BIGINT) - ?",
                 {noutro, Limite});
    // Meanwhile the renewed one goes on.
    renovada.acabaCopia();
    renovada.envia("COPY bancos (CODIGO) FROM STDIN");
    espera(renovada.processo, "ClientRead");

    // A second station's look within the bound: the one another process saw
    // a bound ago ended; the first one not yet, not new, its rest counted
    // from the first sighting. The COPY's rows moved it since: no stalled one.
    while (desdeAPrimeira.elapsed() < Limite / 4)
        QThread::msleep(Limite / 4 - desdeAPrimeira.elapsed());
    Ligacao segunda(local);
    const SessoesParadas segundaVista = terminaSessoesParadas(segunda.db().connectionName());
    EXPECT_EQ(segundaVista.terminadas, 1);
    espera(vistaNoutro.processo, "");
    EXPECT_EQ(estado(parada.processo), "ClientRead");
    EXPECT_FALSE(segundaVista.novas);
    EXPECT_GT(segundaVista.faltaMs, 0);
    EXPECT_LE(segundaVista.faltaMs, Limite - desdeAPrimeira.elapsed() + 500);
    QElapsedTimer desdeASegunda;
    desdeASegunda.start();
    // Meanwhile the late one's lock comes.
    bloqueia.executa("COMMIT");
    espera(tardia.processo, "ClientRead");

    // A third station's, past the bound from the first sighting (but not
    // from the second): the stalled one ended, and it only.
    while (desdeASegunda.elapsed() < segundaVista.faltaMs)
        QThread::msleep(static_cast<unsigned long>(segundaVista.faltaMs - desdeASegunda.elapsed()));
    Ligacao terceira(local);
    const SessoesParadas terceiraVista = terminaSessoesParadas(terceira.db().connectionName());
    EXPECT_EQ(terceiraVista.terminadas, 1);
    espera(parada.processo, "");
    for (const SessaoAMao* s : {&semEscrita, &alheia, &tardia, &renovada})
        EXPECT_EQ(estado(s->processo), "ClientRead") << s->processo;
    EXPECT_EQ(estado(longa.processo), "PgSleep");
    EXPECT_EQ(estado(aEnviar.processo), "ClientWrite");
    const qint64 copiadas = linhasDaCopia();
    EXPECT_GT(copiadas, 0);
    {
        const QDeadlineTimer prazo(30000);
        while (linhasDaCopia() == copiadas) {
            ASSERT_FALSE(prazo.hasExpired()) << "a cópia parou";
            QThread::msleep(10);
        }
    }

    // Nor does a station's ending of its lost sessions ever end its own.
    const int propria = Sql::valor(*db, "SELECT pg_backend_pid()").toInt();
    Ligacao::terminaSessao(*db, propria);
    EXPECT_EQ(Sql::valor(*db, "SELECT pg_backend_pid()").toInt(), propria);

    for (const SessaoAMao* s : {&semEscrita, &alheia, &longa, &tardia, &renovada, &aEnviar, &copia})
        Sql::valor(*db, "SELECT pg_terminate_backend(?, 5000)", {s->processo});
}

// A year laid out before the sightings were kept (until it is upgraded):
// a stalled session is still ended at the bound, counted from this
// process's first sighting.
TEST_F(SessaoPerdida, AnoSemAsVistasContaAsDoProcesso)
{
    SO_SERVIDOR("as sessões de um servidor");
    constexpr int Limite = 1000;
    const LimiteOciosaEnsaio curto(Limite);
    Sql::executa(administrador(), "DROP TABLE publ_gravacoes.esperas");
    EXPECT_TRUE(Dialecto::de(administrador()).faltamMarcasGravacao(administrador()));
    SessaoAMao parada(caminhoBase());
    parada.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO = 'B1'");
    parada.envia("COPY bancos (CODIGO) FROM STDIN");
    const auto estado = [&] {
        return Sql::texto(Sql::valor(*db, "SELECT COALESCE(wait_event, state) FROM pg_stat_activity WHERE pid = ?",
                                     {parada.processo}));
    };
    const QDeadlineTimer prazo(30000);
    while (estado() != QLatin1String("ClientRead")) {
        ASSERT_FALSE(prazo.hasExpired());
        QThread::msleep(10);
    }
    const SessoesParadas primeira = terminaSessoesParadas(db->connectionName());
    EXPECT_EQ(primeira.terminadas, 0);
    EXPECT_TRUE(primeira.novas);
    ASSERT_GT(primeira.faltaMs, 0);
    QThread::msleep(static_cast<unsigned long>(primeira.faltaMs));
    EXPECT_EQ(terminaSessoesParadas(db->connectionName()).terminadas, 1);
    while (!estado().isEmpty()) {
        ASSERT_FALSE(prazo.hasExpired());
        QThread::msleep(10);
    }
}

// A long step's transaction (the year change, a copy into a file) outlives
// the bound on an idle transaction, and is ended at its own longer one: its
// snapshot and locks go once its workstation is gone.
TEST_F(SessaoPerdida, PassoLongoTemOSeuLimite)
{
    SO_SERVIDOR("os limites de uma sessão do servidor");
    constexpr int Curto = 300, Longo = 2000;
    const LimiteOciosaEnsaio limites(Curto, Longo);
    Ligacao posto(caminhoBase());
    Transacao t(posto.db(), Transacao::Modo::Leitura, Transacao::Passo::Longo);
    const int processo = Sql::valor(posto.db(), "SELECT pg_backend_pid()").toInt();
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 3 * Curto)
        QThread::msleep(3 * Curto - relogio.elapsed());
    EXPECT_EQ(Sql::valor(posto.db(), "SELECT 1").toInt(), 1);
    relogio.start();
    const QDeadlineTimer prazo(30000);
    while (sessaoNoServidor(processo)) {
        ASSERT_FALSE(prazo.hasExpired()) << "a transacção de um passo longo nunca acabou";
        QThread::msleep(20);
    }
    EXPECT_GE(relogio.elapsed(), Longo - 200);
}
