#include "BaseTeste.h"
#include "EscutaPontos.h"
#include "LimitesEnsaio.h"
#include "MomentosDitos.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/SessoesParadas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

// What becomes on the server of a station's session lost with a write open
// in it (its COMMIT never arrived): it holds the rows it wrote from every
// station only until the server's bound on an idle transaction ends it, or
// until the station, back, ends it itself.

namespace {

// A station's save of the row B1 whose line goes silent at its COMMIT
// (gravacaoCalada).
const QString Calada = QStringLiteral("UPDATE bancos SET DESCRICAO = 'calado' WHERE CODIGO = 'B1'");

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
    // Whether the session of the server process `processo` leaves the
    // server within a deadline: one ended lets go of its locks before it is
    // gone from the server's list.
    bool sessaoAcaba(int processo)
    {
        const QDeadlineTimer prazo(30000);
        while (sessaoNoServidor(processo)) {
            if (prazo.hasExpired())
                return false;
            QThread::msleep(10);
        }
        return true;
    }
    // What the session of `processo` waits for, or its state; empty once
    // it is gone.
    QString estado(int processo)
    {
        return Sql::texto(
            Sql::valor(*db, "SELECT COALESCE(wait_event, state) FROM pg_stat_activity WHERE pid = ?", {processo}));
    }
    void espera(int processo, const char* evento)
    {
        const QDeadlineTimer prazo(30000);
        while (estado(processo) != QLatin1String(evento)) {
            ASSERT_FALSE(prazo.hasExpired()) << processo << " não chegou a " << evento;
            QThread::msleep(10);
        }
    }
    // Until the COPY sent on the session of `processo` waits on the server
    // for its rows.
    void esperaCopia(int processo) { ASSERT_TRUE(copiaAEspera(*db, processo)) << processo << " sem a cópia"; }

    // A station's change of the row `codigo`, on its own connection
    // `posto`, that meets the row's lock: its error, its wait for the lock
    // cut short.
    ErroBD bloqueio(Ligacao& posto, const QString& codigo)
    {
        Sql::executa(posto.db(), "SET lock_timeout = 300");
        try {
            Sql::executa(posto.db(), "UPDATE bancos SET DESCRICAO = 'posto' WHERE CODIGO = ?", {codigo});
        } catch (const ErroBD& e) {
            Sql::executa(posto.db(), "RESET lock_timeout");
            return e;
        }
        ADD_FAILURE() << "a linha " << codigo.toStdString() << " não estava retida";
        return ErroBD(0, {});
    }
    // What that station's look at the sessions holding the row finds, and
    // ends.
    SessoesParadas olha(Ligacao& posto, const QString& codigo)
    {
        return terminaSessoesParadas(bloqueio(posto, codigo));
    }
    // A station's save of the row `codigo` on `posto`, as a window runs it
    // (repeteConflitos), its statements waiting `espera` ms for a lock: the
    // clerk's error, empty once made. Or of its statement `escrita`.
    QString grava(Ligacao& posto, const QString& codigo, int espera)
    {
        return grava(posto, "UPDATE bancos SET DESCRICAO = 'gravada' WHERE CODIGO = ?", {codigo}, espera);
    }
    QString grava(Ligacao& posto, const QString& escrita, const QVariantList& valores, int espera)
    {
        Sql::executa(posto.db(), QStringLiteral("SET lock_timeout = %1").arg(espera));
        try {
            repeteConflitos([&] {
                Transacao t(posto.db());
                Sql::executa(posto.db(), escrita, valores);
                t.commit();
            });
            return {};
        } catch (const ErroBD& e) {
            return QStringLiteral("%1: %2").arg(e.numero()).arg(e.detalhe());
        }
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
        QList<QDateTime> fins; // when each save ended, on the workstation's clock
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
        r.processo = gravacaoCalada(*proxy, posto, corte, Calada, [&] {
            desdeOCorte.start();
            for (int vez = 0; vez < vezes; ++vez) {
                r.corridas = 0;
                int numero = 0;
                r.erros.append(outroPostoGrava(r.corridas, numero));
                r.numeros.append(numero);
                r.fins.append(QDateTime::currentDateTime());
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
    constexpr int Limite = 1500;
    const OutroPosto r = outroPostoDepoisDoCorte(ProxyCorte::Corte::SilencioComOCommit, Limite);
    EXPECT_EQ(r.erros, QStringList{QString()});
    // Ended by the bound: not before it, and within the lock's wait, at the
    // first run.
    EXPECT_EQ(r.corridas, 1);
    EXPECT_GE(r.feita, Limite - 500);
    EXPECT_LT(r.feita, 5000);
    EXPECT_EQ(descricao(), "outro posto");
    EXPECT_TRUE(sessaoAcaba(r.processo));
}

// The line goes silent in the middle of what the save sent as its COMMIT
// left: the relay passed the save's mark on and kept the COMMIT. The server
// wrote the mark, and waits for the rest with the rows held; neither its
// bound on an idle transaction (kept between round trips only) nor its
// probes of the line (the relay answers them) end that. Another station's
// save meets the lock and, its wait for it over, sees the session stalled
// for the first time: the clerk is told that a workstation that seems gone
// holds the record, and from when to try again (the bound from that
// sighting). Tried again at once, the save meets the lock again, waits the
// rest of the bound itself, ends the session, and is made: one refusal.
TEST_F(SessaoPerdida, OutroPostoTerminaUmaGravacaoParadaAMeio)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    // The bound longer than the lock's wait: the second save still has the
    // rest of it to wait once its own wait is over.
    constexpr int Limite = 4000, Bloqueio = 2000;
    const LimitesEnsaio espera({.bloqueio = Bloqueio});
    const OutroPosto r = outroPostoDepoisDoCorte(ProxyCorte::Corte::SilencioAntesDoCommit, Limite, 2);
    ASSERT_EQ(r.numeros, (QList<int>{ErroBD::FicheiroBloqueado, 0})) << r.erros.join(" / ").toStdString();
    const QDateTime livre = livreDito(r.erros[0], r.fins[0]);
    ASSERT_TRUE(livre.isValid()) << r.erros[0].toStdString();
    // Its first sighting is as the refusal comes, so the time it gives is
    // the bound after that, rounded up to the second.
    EXPECT_GE(r.fins[0].msecsTo(livre), Limite - 1000);
    EXPECT_LE(r.fins[0].msecsTo(livre), Limite + 1500);
    EXPECT_EQ(r.corridas, 2);
    EXPECT_GE(r.feita, Bloqueio + Limite - 500);
    EXPECT_LT(r.feita, 2 * Bloqueio + Limite);
    EXPECT_EQ(descricao(), "outro posto");
    EXPECT_TRUE(sessaoAcaba(r.processo));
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
    const int processo = gravacaoCalada(*proxy, posto, ProxyCorte::Corte::SilencioComOCommit, Calada);
    ASSERT_TRUE(sessaoNoServidor(processo));
    proxy->calaDepoisDoCorte(false);
    QElapsedTimer relogio;
    relogio.start();
    Transacao t(posto.db());
    Sql::executa(posto.db(), "UPDATE bancos SET DESCRICAO = 'de volta' WHERE CODIGO = 'B1'");
    t.commit();
    EXPECT_LT(relogio.elapsed(), 2500);
    EXPECT_EQ(descricao(), "de volta");
    EXPECT_TRUE(sessaoAcaba(processo));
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
    // Left in the middle of a write, as a cut pipeline is: `escrita` in a
    // transaction, and then a COPY whose rows never come, in one message (an
    // idle moment between would meet the server's bound on an idle
    // transaction, which a test makes short).
    void paraAMeio(const char* escrita)
    {
        envia(QByteArray("BEGIN; ").append(escrita).append("; COPY bancos (CODIGO) FROM STDIN").constData());
    }
    // The answers of what came before the COPY in its message read: the
    // COPY's own status (PGRES_COPY_IN while it takes rows).
    ExecStatusType ateACopia()
    {
        ExecStatusType e = PGRES_COMMAND_OK;
        while (e == PGRES_COMMAND_OK) {
            PGresult* r = pq::PQgetResult(c);
            e = pq::PQresultStatus(r);
            pq::PQclear(r);
        }
        return e;
    }
    // The COPY sent ended with no rows, its answers read.
    void acabaCopia()
    {
        ASSERT_EQ(ateACopia(), PGRES_COPY_IN) << pq::PQerrorMessage(c);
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

// The moment a save's refusal (its error's number, then its text) tells the
// record is free at, read from the asking on.
QDateTime livreDe(const std::function<QString()>& grava)
{
    const QDateTime pedida = QDateTime::currentDateTime();
    return livreDito(grava().section(QStringLiteral(": "), 1), pedida);
}

// A station's thread, joined when the case ends, however it ends.
struct Junta {
    std::thread& t;
    ~Junta()
    {
        if (t.joinable())
            t.join();
    }
};

} // namespace

// What a save that waited its whole time for a lock waited for, read from
// the server's message as libpq or Qt's driver gives it, in the server's
// language: the relation and the row's place; nothing where the server
// names no row.
TEST(EsperaBloqueada, LidaDaMensagemDoServidor)
{
    const struct {
        const char* caso;
        QString mensagem;
        QString relacao; // empty: none
        QString lugar;
    } casos[] = {
        {"uma linha", QStringLiteral("ERROR:  canceling statement due to lock timeout\n"
                                     "CONTEXT:  while updating tuple (0,7) in relation \"bancos\"\n"),
         QStringLiteral("\"bancos\""), QStringLiteral("(0,7)")},
        {"uma chave, pelo Qt", QStringLiteral("ERROR:  canceling statement due to lock timeout\n"
                                              "CONTEXT:  while inserting index tuple (3,12) in relation "
                                              "\"bancos_pkey\"\n(55P03)"),
         QStringLiteral("\"bancos_pkey\""), QStringLiteral("(3,12)")},
        {"num gatilho", QStringLiteral("ERROR:  canceling statement due to lock timeout\n"
                                       "CONTEXT:  while locking tuple (2,5) in relation \"fornecedor\"\n"
                                       "SQL statement \"SELECT 1 FROM x WHERE a = '(9,9)'\"\n"
                                       "PL/pgSQL function f() line 3 at SQL statement\n"),
         QStringLiteral("\"fornecedor\""), QStringLiteral("(2,5)")},
        {"alemão", QStringLiteral("FEHLER:  Abbruch des Befehls wegen Zeitüberschreitung einer Sperre\n"
                                  "ZUSAMMENHANG:  beim Aktualisieren von Tupel (0,7) in Relation »bancos«\n"),
         QStringLiteral("\"bancos\""), QStringLiteral("(0,7)")},
        {"francês", QStringLiteral("ERREUR:  annulation de la requête à cause du délai écoulé pour le verrou\n"
                                   "CONTEXTE : lors de la mise à jour de la ligne (0,7) dans la relation « bancos »\n"),
         QStringLiteral("\"bancos\""), QStringLiteral("(0,7)")},
        {"o nome antes do lugar", QStringLiteral("错误:  由于锁超时,取消语句\n背景:  当更新关系\"bancos\"的元组(0, 7)时\n"),
         QStringLiteral("\"bancos\""), QStringLiteral("(0,7)")},
        {"uma tabela inteira", QStringLiteral("ERROR:  canceling statement due to lock timeout\n(55P03)"), {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<Dialecto::EsperaBloqueio> e = Dialecto::esperaBloqueio(c.mensagem);
        ASSERT_EQ(e.has_value(), !c.relacao.isEmpty());
        if (e) {
            EXPECT_EQ(e->relacao, c.relacao);
            EXPECT_EQ(e->lugar, c.lugar);
        }
    }
}

// What is ended as a stalled session: only one of the program's, of the
// year, that wrote and then waited for its workstation, in the middle of
// what it sent, for the whole bound since any station first saw it so, and
// only by a station whose save waited for what it holds. Every other
// session is left alone, whatever it waits for and since when its statement
// began: one sending a result its workstation has not read yet, one taking
// in COPY rows as they come, one running a long statement; and a stalled
// one holding another row. The stand-in for a cut pipeline is a COPY whose
// rows never come: it waits for its workstation as a cut pipeline does.
// Each session holds a row of its own, and a look is a station's save of a
// row that met its lock. Looks by three stations (connections), the second
// within the bound, the third past it from the first only: the first
// sighting is the one that counts, whoever made it, and it is kept in the
// year, where a station of another process (or one started again) finds it.
TEST_F(SessaoPerdida, SoTerminaOTitularParadoPeloLimite)
{
    SO_SERVIDOR("as sessões de um servidor");
    constexpr int Limite = 3500;
    const LimiteOciosaEnsaio curto(Limite);
    Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B2', ''), ('B3', ''), ('B4', ''), ('B5', ''), "
                      "('B6', ''), ('B7', ''), ('B8', '')");
    const QString local = caminhoBase();

    // The one to end: it wrote, and waits for its workstation.
    SessaoAMao parada(local);
    parada.paraAMeio("UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO = 'B1'");
    // Stalled alike, and seen so, a bound ago, by a station of another
    // process.
    SessaoAMao vistaNoutro(local);
    vistaNoutro.paraAMeio("UPDATE bancos SET DESCRICAO = 'vista noutro' WHERE CODIGO = 'B8'");
    // Waits for its workstation without having written.
    SessaoAMao semEscrita(local);
    semEscrita.envia("COPY bancos (CODIGO) FROM STDIN");
    // Waits alike, but is not the program's.
    SessaoAMao alheia(local);
    alheia.executa("SET application_name = 'outro'");
    alheia.paraAMeio("UPDATE bancos SET DESCRICAO = 'x' WHERE CODIGO = 'B3'");
    // Waits so as the first: its workstation then goes on, and waits anew.
    SessaoAMao renovada(local);
    renovada.paraAMeio("UPDATE bancos SET DESCRICAO = 'renovada' WHERE CODIGO = 'B2'");
    // Runs a long statement.
    SessaoAMao longa(local);
    longa.envia("BEGIN; UPDATE bancos SET DESCRICAO = 'longa' WHERE CODIGO = 'B4'; SELECT pg_sleep(60)");
    // Its statement waits long for a lock, and then for its workstation
    // for a moment only: begun longer ago than the bound, not stalled for it.
    SessaoAMao tardia(local);
    SessaoAMao bloqueia(local);
    bloqueia.executa("SET idle_in_transaction_session_timeout = 0; BEGIN; LOCK TABLE familias IN SHARE MODE");
    tardia.envia("SET lock_timeout = 0; BEGIN; UPDATE bancos SET DESCRICAO = 'tardia' WHERE CODIGO = 'B5'; "
                 "COPY familias (CODIGO) FROM STDIN");
    // Sends a result, in a transaction that wrote, faster than its
    // workstation reads it (here never).
    SessaoAMao aEnviar(local);
    aEnviar.envia("BEGIN; UPDATE bancos SET DESCRICAO = 'a enviar' WHERE CODIGO = 'B6'; "
                  "SELECT repeat('x', 1000) FROM generate_series(1, 200000)");
    // Takes in COPY rows, in a transaction that wrote, as its workstation
    // sends them, a block every tenth of a second.
    SessaoAMao copia(local);
    copia.paraAMeio("UPDATE bancos SET DESCRICAO = 'copia' WHERE CODIGO = 'B7'");
    std::atomic<bool> copiaAcaba{false};
    std::thread linhas([&] {
        const ExecStatusType e = copia.ateACopia();
        // Rows in blocks of 8187 bytes: with its header, each message is
        // the 8192 bytes that libpq sends at once, with nothing left behind.
        for (qint64 n = 0; e == PGRES_COPY_IN && !copiaAcaba;) {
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
        esperaCopia(s->processo);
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

    // Seen for the first time, by a station whose save waited for the
    // first one's row: nothing ended, however long ago the statements
    // began; the sightings kept in the year.
    Ligacao primeiro(local);
    const ErroBD primeiroBloqueio = bloqueio(primeiro, "B1");
    QElapsedTimer desdeAPrimeira;
    desdeAPrimeira.start();
    const SessoesParadas primeira = terminaSessoesParadas(primeiroBloqueio);
    const qint64 primeiraFeita = desdeAPrimeira.elapsed();
    EXPECT_EQ(primeira.terminadas, 0);
    EXPECT_TRUE(primeira.novas);
    EXPECT_GT(primeira.faltaMs, Limite - 1000);
    EXPECT_LE(primeira.faltaMs, Limite);
    const auto vistaDe = [&](int processo) {
        return Sql::texto(Sql::valor(*db, "SELECT espera FROM publ_gravacoes.esperas WHERE split_part(espera, '/', 1) = ?",
                                     {QString::number(processo)}));
    };
    const QString daParada = vistaDe(parada.processo);
    ASSERT_FALSE(daParada.isEmpty());
    // That station's sighting of the other, moved a bound back: as another
    // process's made then.
    const QString noutro = vistaDe(vistaNoutro.processo);
    ASSERT_FALSE(noutro.isEmpty());
    Sql::executa(*db, "DELETE FROM publ_gravacoes.esperas WHERE espera = ?", {noutro});
    Sql::executa(*db,
                 "INSERT INTO publ_gravacoes.esperas (espera, vista) "
                 "SELECT ?, CAST(extract(epoch FROM clock_timestamp()) * 1000 AS BIGINT) - ?",
                 {noutro, Limite});
    // A station of a role that may not judge them (here the year's owner,
    // who is not shown their state) looks too: it forgets none of them.
    Sql::percorre(administrador(), Dialecto::vistasParadas(), {}, [](const QSqlQuery&) {});
    EXPECT_EQ(vistaDe(parada.processo), daParada);
    EXPECT_EQ(vistaDe(vistaNoutro.processo), noutro);
    // Meanwhile the renewed one goes on; had it been ended as it went on,
    // by a station that saw its wait before, nothing would be: the ending
    // reads its state again.
    const QString daRenovada = vistaDe(renovada.processo);
    ASSERT_FALSE(daRenovada.isEmpty());
    renovada.acabaCopia();
    renovada.envia("COPY bancos (CODIGO) FROM STDIN");
    esperaCopia(renovada.processo);
    EXPECT_FALSE(Sql::sim(Sql::valor(*db, Dialecto::terminaParada(), {daRenovada})));
    EXPECT_EQ(estado(renovada.processo), "ClientRead");

    // A second station's look within the bound, at the first one's row: not
    // ended, not new, its rest counted from the first sighting; the one
    // another process saw a bound ago holds another row, and is left alone.
    // The COPY's rows moved the renewed one since: no stalled one.
    while (desdeAPrimeira.elapsed() < Limite / 2)
        QThread::msleep(Limite / 2 - desdeAPrimeira.elapsed());
    Ligacao segunda(local);
    const ErroBD segundoBloqueio = bloqueio(segunda, "B1");
    const qint64 segundaComeca = desdeAPrimeira.elapsed();
    const SessoesParadas segundaVista = terminaSessoesParadas(segundoBloqueio);
    const qint64 segundaFeita = desdeAPrimeira.elapsed();
    EXPECT_EQ(segundaVista.terminadas, 0);
    EXPECT_FALSE(segundaVista.novas);
    EXPECT_GE(segundaVista.faltaMs, Limite - segundaFeita - 50);
    EXPECT_LE(segundaVista.faltaMs, Limite - segundaComeca + primeiraFeita + 50);
    EXPECT_EQ(estado(vistaNoutro.processo), "ClientRead");
    // Its own row's station ends it.
    EXPECT_EQ(olha(segunda, "B8").terminadas, 1);
    EXPECT_TRUE(sessaoAcaba(vistaNoutro.processo));
    EXPECT_EQ(estado(parada.processo), "ClientRead");
    // Meanwhile the late one's lock comes.
    bloqueia.executa("COMMIT");
    esperaCopia(tardia.processo);

    // Past the bound from the first sighting (but not from the second):
    // the stations whose saves wait for the rows of the others end none of
    // them, nor the stalled one, whose row they do not wait for; the renewed
    // one is not ended, its wait being new since the first look.
    while (desdeAPrimeira.elapsed() < primeiraFeita + Limite + 50)
        QThread::msleep(static_cast<unsigned long>(primeiraFeita + Limite + 50 - desdeAPrimeira.elapsed()));
    Ligacao terceira(local);
    const SessoesParadas daRenovadaAgora = olha(terceira, "B2");
    EXPECT_EQ(daRenovadaAgora.terminadas, 0);
    EXPECT_GT(daRenovadaAgora.faltaMs, 0);
    EXPECT_FALSE(daRenovadaAgora.novas);
    // Whether the row's holder looks stalled: otherwise the plain refusal.
    // (The COPY taking in rows may look so between two of them.)
    const struct {
        const char* linha;
        bool parada;
    } outras[] = {{"B3", false}, {"B4", false}, {"B5", true}, {"B6", false}, {"B7", true}};
    for (const auto& o : outras) {
        SCOPED_TRACE(o.linha);
        const SessoesParadas r = olha(terceira, o.linha);
        EXPECT_EQ(r.terminadas, 0);
        if (!o.parada) {
            EXPECT_EQ(r.faltaMs, -1);
        }
    }
    EXPECT_EQ(estado(parada.processo), "ClientRead");
    // The first one's row: the stalled one ended, and it only.
    EXPECT_EQ(olha(terceira, "B1").terminadas, 1);
    EXPECT_TRUE(sessaoAcaba(parada.processo));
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

// What is named as held by a stalled session: a key another station's save
// inserts (a unique index's entry), held by the one open write of its table,
// stalled, also when another open write of the table ends as it is looked
// at; and not when another one open a moment later might hold it instead,
// nor a whole table held (a wait the server names no row of).
TEST_F(SessaoPerdida, ChaveOuTabelaRetidas)
{
    SO_SERVIDOR("as sessões de um servidor");
    const LimiteOciosaEnsaio curto(5000);
    const QString local = caminhoBase();
    SessaoAMao parada(local);
    parada.paraAMeio("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B9', 'parada')");
    esperaCopia(parada.processo);
    Ligacao posto(local);
    Sql::executa(posto.db(), "SET lock_timeout = 300");
    const auto insere = [&] {
        try {
            Sql::executa(posto.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B9', 'posto')");
        } catch (const ErroBD& e) {
            return terminaSessoesParadas(e);
        }
        ADD_FAILURE() << "a chave não estava retida";
        return SessoesParadas();
    };
    const SessoesParadas soUma = insere();
    EXPECT_TRUE(soUma.novas);
    EXPECT_GT(soUma.faltaMs, 0);

    // Another clerk's save of the same key, waiting for it too: an open
    // write of the table that holds none of it. The stalled one is still the
    // one judged.
    SessaoAMao tambem(local);
    tambem.envia("SET lock_timeout = 0; BEGIN; INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B9', 'tambem')");
    espera(tambem.processo, "transactionid");
    const SessoesParadas comOutra = insere();
    EXPECT_FALSE(comOutra.novas);
    EXPECT_GT(comOutra.faltaMs, 0);
    EXPECT_EQ(comOutra.terminadas, 0);

    // Another open write of the table that ends as the look is made (a
    // save whose wait for the same key ended with this one's, its
    // transaction ending), and a clerk's save begun since: the one left of
    // those the wait could be for, stalled, is judged.
    {
        SessaoAMao acaba(local);
        acaba.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'acaba' WHERE CODIGO = 'B1'");
        SessaoAMao comecada(local);
        int olhares = 0;
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "paradas.chave") != 0 || olhares++ > 0)
                return;
            acaba.executa("ROLLBACK");
            comecada.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'comecada' WHERE CODIGO = 'B1'");
        });
        const SessoesParadas acabada = insere();
        EXPECT_EQ(olhares, 1);
        EXPECT_FALSE(acabada.novas);
        EXPECT_GT(acabada.faltaMs, 0);
        comecada.executa("ROLLBACK");
    }

    // Another open write of the table, live: either may hold it.
    SessaoAMao viva(local);
    viva.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'viva' WHERE CODIGO = 'B1'");
    const SessoesParadas duas = insere();
    EXPECT_EQ(duas.faltaMs, -1);
    EXPECT_EQ(duas.terminadas, 0);
    viva.executa("ROLLBACK");

    // The table held whole by the stalled one: the server names no row.
    SessaoAMao tabela(local);
    tabela.paraAMeio("UPDATE bancos SET DESCRICAO = 'tabela' WHERE CODIGO = 'B1'; LOCK TABLE familias IN SHARE MODE");
    esperaCopia(tabela.processo);
    Sql::executa(posto.db(), "SET lock_timeout = 300");
    try {
        Sql::executa(posto.db(), "INSERT INTO familias (CODIGO) VALUES ('F1')");
        ADD_FAILURE() << "a tabela não estava retida";
    } catch (const ErroBD& e) {
        ASSERT_FALSE(e.ligacaoBloqueada().isEmpty());
        EXPECT_EQ(terminaSessoesParadas(e).faltaMs, -1);
    }
    EXPECT_EQ(estado(parada.processo), "ClientRead");
    EXPECT_EQ(estado(tabela.processo), "ClientRead");
    EXPECT_EQ(estado(tambem.processo), "transactionid");
    Sql::valor(*db, "SELECT pg_terminate_backend(?, 5000)", {tambem.processo});
}

// A save waited for a row or a new key that a stalled session held, and
// another station's look ended that session an instant before this one's
// wait gave up (here it is ended by hand as this save's look begins): this
// look finds nothing holding it any more, and the save runs again and is
// made, not refused as held. Beside it, a row a live session holds is
// refused as held, and that session is left alone: its own save is made,
// and the other one's after it.
TEST_F(SessaoPerdida, LivreAntesDaVistaGravaDeNovo)
{
    SO_SERVIDOR("as sessões de um servidor");
    const LimiteOciosaEnsaio curto(10000);
    const QString local = caminhoBase();
    const struct {
        const char* caso;
        const char* parada;
        const char* escrita;
    } casos[] = {
        {"uma linha", "UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO = 'B1'",
         "UPDATE bancos SET DESCRICAO = 'gravada' WHERE CODIGO = 'B1'"},
        {"uma chave", "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B9', 'parada')",
         "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B9', 'gravada')"},
    };
    Ligacao posto(local);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        SessaoAMao parada(local);
        parada.paraAMeio(c.parada);
        esperaCopia(parada.processo);
        int vistas = 0;
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "paradas.olha") == 0 && vistas++ == 0) {
                EXPECT_TRUE(Sql::sim(Sql::valor(*db, "SELECT pg_terminate_backend(?, 5000)", {parada.processo})));
            }
        });
        EXPECT_EQ(grava(posto, QString::fromLatin1(c.escrita), {}, 300), QString());
        EXPECT_EQ(vistas, 1);
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM bancos WHERE DESCRICAO = 'gravada'")), 2);

    SessaoAMao viva(local);
    viva.executa("BEGIN; UPDATE bancos SET DESCRICAO = 'viva' WHERE CODIGO = 'B1'");
    const QString recusa = grava(posto, "B1", 300);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("%1: ").arg(ErroBD::FicheiroBloqueado))) << recusa.toStdString();
    EXPECT_FALSE(recusa.contains(QStringLiteral("Fica livre"))) << recusa.toStdString();
    EXPECT_EQ(estado(viva.processo), "ClientRead");
    viva.executa("COMMIT");
    EXPECT_EQ(descricao(), "viva");
    EXPECT_EQ(grava(posto, "B1", 300), QString());
    EXPECT_EQ(descricao(), "gravada");
}

// Two stations look at the same new wait at once: both note it, the server
// fails the one whose view of the sightings was taken before the other's
// was written, and that one, run again, finds it seen. (Here the other's
// note is written by hand, its commit held back until the look waits for it.)
TEST_F(SessaoPerdida, DuasVistasDaMesmaEsperaAoMesmoTempo)
{
    SO_SERVIDOR("as sessões de um servidor");
    constexpr int Limite = 10000;
    const LimiteOciosaEnsaio curto(Limite);
    const QString local = caminhoBase();
    SessaoAMao parada(local);
    parada.paraAMeio("UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO = 'B1'");
    esperaCopia(parada.processo);
    QString aEspera;
    Sql::percorre(*db, Dialecto::sessoesParadas(), {}, [&](const QSqlQuery& q) {
        if (q.value(0).toString().startsWith(QString::number(parada.processo) + u'/'))
            aEspera = q.value(0).toString();
    });
    ASSERT_FALSE(aEspera.isEmpty());
    Ligacao outraVista(local);
    Transacao nota(outraVista.db());
    Sql::executa(outraVista.db(),
                 "INSERT INTO publ_gravacoes.esperas (espera, vista) "
                 "SELECT ?, CAST(extract(epoch FROM clock_timestamp()) * 1000 AS BIGINT)",
                 {aEspera});

    std::atomic<int> processo{0};
    SessoesParadas vista;
    std::thread olhar([&] {
        Ligacao posto(local);
        processo = Sql::valor(posto.db(), "SELECT pg_backend_pid()").toInt();
        vista = olha(posto, "B1");
    });
    const Junta junta{olhar};
    const QDeadlineTimer prazo(30000);
    while (processo == 0
           || !Sql::sim(Sql::valor(*db,
                                   "SELECT wait_event_type = 'Lock' AND query LIKE 'WITH agora%' "
                                   "FROM pg_stat_activity WHERE pid = ?",
                                   {processo.load()}))) {
        ASSERT_FALSE(prazo.hasExpired()) << "a vista não esperou pela outra";
        QThread::msleep(10);
    }
    nota.commit();
    olhar.join();
    EXPECT_FALSE(vista.novas);
    EXPECT_GT(vista.faltaMs, 0);
    EXPECT_LE(vista.faltaMs, Limite);
    EXPECT_EQ(vista.terminadas, 0);
}

// Two workstations lost a few seconds apart, each holding a row: each
// station that meets one is told the time its own row is free at, and its
// save tried again then is made then, the other left running until its own
// time.
TEST_F(SessaoPerdida, DuasParadasCadaUmaLivreASuaHora)
{
    SO_SERVIDOR("as sessões de um servidor");
    constexpr int Limite = 3000;
    const LimiteOciosaEnsaio curto(Limite);
    Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B2', 'antes')");
    const QString local = caminhoBase();
    SessaoAMao primeira(local);
    primeira.paraAMeio("UPDATE bancos SET DESCRICAO = 'primeira' WHERE CODIGO = 'B1'");
    esperaCopia(primeira.processo);
    Ligacao x(local);
    const QDateTime livreX = livreDe([&] { return grava(x, "B1", 1000); });
    ASSERT_TRUE(livreX.isValid());
    // The second lost, its station's save waiting longer for the lock: told
    // a later time.
    SessaoAMao segunda(local);
    segunda.paraAMeio("UPDATE bancos SET DESCRICAO = 'segunda' WHERE CODIGO = 'B2'");
    esperaCopia(segunda.processo);
    Ligacao y(local);
    QString recusaY;
    const QDateTime livreY = livreDe([&] { return recusaY = grava(y, "B2", 2000); });
    ASSERT_TRUE(livreY.isValid()) << recusaY.toStdString();
    ASSERT_GE(livreX.msecsTo(livreY), 1000);

    // Each saves again at once: made at its own time (the time told is
    // rounded up to the second; the save may also end its wait for the lock
    // past it), the other row still held until its own.
    const auto feitaAtempo = [&](Ligacao& posto, const QString& linha, const QDateTime& livre) {
        const QDateTime tentada = QDateTime::currentDateTime();
        EXPECT_EQ(grava(posto, linha, 1000), QString());
        const QDateTime feita = QDateTime::currentDateTime();
        EXPECT_GE(livre.msecsTo(feita), -1000);
        EXPECT_LE(std::max(livre, tentada.addMSecs(1000)).msecsTo(feita), 1500);
    };
    feitaAtempo(x, "B1", livreX);
    EXPECT_TRUE(sessaoAcaba(primeira.processo));
    EXPECT_TRUE(sessaoNoServidor(segunda.processo));
    feitaAtempo(y, "B2", livreY);
    EXPECT_TRUE(sessaoAcaba(segunda.processo));
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM bancos WHERE DESCRICAO = 'gravada'")), 2);
}

// Two stations that waited for the same stalled session run their saves
// again at the same instant, and meet each other there (each reads the row
// the other writes): the one the server fails is run again, past the window
// of conflict reruns counted from its first run. Both are made.
TEST_F(SessaoPerdida, DuasEstacoesLibertadasJuntasGravamAmbas)
{
    SO_SERVIDOR("as sessões de um servidor");
    constexpr int Limite = 3000;
    const LimiteOciosaEnsaio curto(Limite);
    // Shorter than the wait for the stalled session: a window counted from
    // the first run would be over at the run after it.
    const LimitesEnsaio prazo({.conflitos = 2000});
    Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B2', 'antes')");
    const QString local = caminhoBase();
    SessaoAMao parada(local);
    parada.paraAMeio("UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO IN ('B1', 'B2')");
    esperaCopia(parada.processo);
    Ligacao primeira(local);
    ASSERT_TRUE(livreDe([&] { return grava(primeira, "B1", 300); }).isValid());

    // Each meets the other only on the run after the wait: both are in
    // their transaction, each having read the other's row, before either
    // commits. One that waits there for the other gives up before the
    // server's bound on an idle transaction ends it (a loaded machine may
    // keep the other from coming in time): it then saves alone.
    std::atomic<int> juntas{0};
    std::atomic<bool> sozinha{false};
    const auto posto = [&](const QString& escreve, const QString& le, int& corridas) {
        Ligacao l(local);
        Sql::executa(l.db(), "SET lock_timeout = 2000");
        bool esperou = false;
        try {
            repeteConflitos([&] {
                ++corridas;
                Transacao t(l.db());
                Sql::executa(l.db(), "UPDATE bancos SET DESCRICAO = 'junta' WHERE CODIGO = ?", {escreve});
                Sql::valor(l.db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {le});
                if (!esperou) {
                    esperou = true;
                    ++juntas;
                    const QDeadlineTimer ate(Limite / 2);
                    while (juntas < 2 && !ate.hasExpired())
                        QThread::msleep(1);
                    if (juntas < 2)
                        sozinha = true;
                }
                t.commit();
            });
            return QString();
        } catch (const ErroBD& e) {
            return QStringLiteral("%1: %2").arg(e.numero()).arg(e.detalhe());
        }
    };
    int corridasA = 0, corridasB = 0;
    QString a, b;
    std::thread ta([&] { a = posto("B1", "B2", corridasA); });
    const Junta junta{ta};
    b = posto("B2", "B1", corridasB);
    ta.join();
    EXPECT_EQ(a, QString());
    EXPECT_EQ(b, QString());
    // A run that met the lock, the one after the wait, and for one of them
    // the one after the conflict (which a station that saved alone may
    // still meet, when the other's transaction began before its commit).
    if (!sozinha) {
        EXPECT_EQ(corridasA + corridasB, 5);
    }
    EXPECT_GE(corridasA + corridasB, 4);
    EXPECT_LE(corridasA + corridasB, 5);
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM bancos WHERE DESCRICAO = 'junta'")), 2);
    EXPECT_TRUE(sessaoAcaba(parada.processo));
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
    parada.paraAMeio("UPDATE bancos SET DESCRICAO = 'parada' WHERE CODIGO = 'B1'");
    esperaCopia(parada.processo);
    Ligacao posto(caminhoBase());
    const SessoesParadas primeira = olha(posto, "B1");
    EXPECT_EQ(primeira.terminadas, 0);
    EXPECT_TRUE(primeira.novas);
    ASSERT_GT(primeira.faltaMs, 0);
    QThread::msleep(static_cast<unsigned long>(primeira.faltaMs));
    EXPECT_EQ(olha(posto, "B1").terminadas, 1);
    EXPECT_TRUE(sessaoAcaba(parada.processo));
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
