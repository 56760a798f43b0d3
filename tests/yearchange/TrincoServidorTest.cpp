// The year change's lock on a server, driven directly: the runs that hold
// it, lose it or ask for it, their steps and what a refused station is told.
#include "BaseTeste.h"
#include "EscutaPontos.h"
#include "ProxyCorte.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/DialectoCorrida.h"
#include "core/ErroBD.h"
#include "core/Sql.h"
#include "yearchange/TrincoServidor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace {

const QString Recusa = QStringLiteral("Outra abertura tem o trinco.");

class TrincoServidorTeste : public BaseTeste {
protected:
    // A lock of this process's own, and the administrator's connections to
    // the maintenance database, as the year change makes them.
    const QString nome = QStringLiteral("ensaio:%1:").arg(QCoreApplication::applicationPid());
    std::unique_ptr<LigacaoServidor> ligacao()
    {
        return std::make_unique<LigacaoServidor>(*servidorEnsaio(), Dialecto::baseManutencao());
    }
    // Ends the session of a connection, and waits for it to be gone.
    void termina(QSqlDatabase& db)
    {
        EXPECT_TRUE(Sql::sim(
            Sql::valor(admin->db(), "SELECT pg_terminate_backend(?, 5000)", {Dialecto::processoServidor(db)})));
    }
    // What a station asking for the lock on `db` is told; empty when it
    // takes it (then let go with the connection).
    QString pede(QSqlDatabase& db)
    {
        try {
            TrincoServidor t(db, nome, Recusa);
            EXPECT_TRUE(t.nosso());
            return {};
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
            return e.detalhe();
        }
    }
    bool existeBase(const QString& base)
    {
        return Sql::existe(admin->db(), "SELECT 1 FROM pg_database WHERE datname = ?", {base});
    }

    std::unique_ptr<LigacaoServidor> admin;

    void SetUp() override
    {
        BaseTeste::SetUp();
        if (anosNoServidor())
            admin = ligacao();
    }
    void TearDown() override
    {
        admin.reset();
        BaseTeste::TearDown();
    }
};

// A session of the administrator's, on a connection of its own to the
// maintenance database, left sending rows no one reads: in the middle of a
// statement, waiting for its workstation.
struct SessaoCalada {
    std::unique_ptr<LigacaoServidor> ligacao;
    int processo = 0;

    explicit SessaoCalada(std::unique_ptr<LigacaoServidor> l) : ligacao(std::move(l))
    {
        PGconn* c = Dialecto::ligacaoServidor(ligacao->db());
        processo = pq::PQbackendPID(c);
        pq::PQsendQuery(c, "COPY (SELECT repeat('x', 1000) FROM generate_series(1, 200000)) TO STDOUT");
    }
    bool retida(QSqlDatabase& admin) const
    {
        const QDeadlineTimer prazo(60000);
        while (!Sql::existe(admin, "SELECT 1 FROM pg_stat_activity WHERE pid = ? AND wait_event = 'ClientWrite'",
                            {processo})) {
            if (prazo.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
};

} // namespace

// A station asks for the lock while its holder's session ends: the holder
// found gone as it is asked (here ended once the lock was refused, before the
// look at who holds it) is no refusal; the lock is tried again and taken.
// Beside it, a live holder refuses it, and so does a run that took the lock
// over from the ended one meanwhile.
TEST_F(TrincoServidorTeste, DonoIdoAoPerguntarTentaDeNovo)
{
    SO_SERVIDOR("o trinco da mudança de ano no servidor");
    enum class Entretanto { Nada, Termina, OutroToma };
    for (const Entretanto e : {Entretanto::Nada, Entretanto::Termina, Entretanto::OutroToma}) {
        SCOPED_TRACE(int(e));
        // Opened before the lock is taken: this thread's connections opened
        // after it bear the run's mark.
        const auto posto = ligacao();
        const auto outro = ligacao();
        const auto dono = ligacao();
        const TrincoServidor trinco(dono->db(), nome, Recusa);
        std::optional<TrincoServidor> outroTrinco;
        int recusas = 0;
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "trinco.recusado") != 0 || recusas++ > 0 || e == Entretanto::Nada)
                return;
            termina(dono->db());
            if (e == Entretanto::OutroToma)
                outroTrinco.emplace(outro->db(), nome, Recusa);
        });
        const QString dito = pede(posto->db());
        EXPECT_GE(recusas, 1);
        if (e == Entretanto::Termina) {
            EXPECT_EQ(dito, QString());
        } else {
            EXPECT_TRUE(dito.startsWith(Recusa + u' ')) << dito.toStdString();
        }
    }
}

// A run whose lock the server gave up, and that another run took over, goes
// on to a step (the copy of the new year as made, replacing an older one):
// the step finds the lock lost before it runs, drops nothing and says the run
// was given up. The run that holds the lock drops it.
TEST_F(TrincoServidorTeste, PassoDepoisDoTrincoPerdidoNadaFaz)
{
    SO_SERVIDOR("o trinco da mudança de ano no servidor");
    const QString base = QStringLiteral("ensaio_%1_bak").arg(QCoreApplication::applicationPid());
    Sql::executa(admin->db(), QStringLiteral("CREATE DATABASE %1").arg(base));
    const auto perdida = ligacao();
    const auto outra = ligacao();
    TrincoServidor trinco(perdida->db(), nome, Recusa);
    termina(perdida->db());
    TrincoServidor tomado(outra->db(), nome, Recusa);
    const auto apaga = [&](TrincoServidor& t, QSqlDatabase& db) {
        t.passo(TrincoServidor::Passo::Apaga, QStringLiteral("apagar a base de dados %1").arg(base), base,
                [&] { Dialecto::apagaBaseDados(db, base, true); });
    };
    try {
        apaga(trinco, perdida->db());
        ADD_FAILURE() << "passo feito sem o trinco";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor);
        EXPECT_TRUE(e.detalhe().startsWith("A abertura do novo ano foi interrompida: o servidor deu-a por abandonada"))
            << e.detalhe().toStdString();
    }
    EXPECT_TRUE(trinco.perdido());
    EXPECT_TRUE(existeBase(base));
    apaga(tomado, outra->db());
    EXPECT_FALSE(existeBase(base));
}

// A step but a drop (making, copying or renaming a database) that runs past
// its bound waits for no session but its database's holders: none held it,
// so it names none, neither a session stalled in the middle of a statement
// elsewhere on the server nor one holding another database. A drop, which
// waits for every session's signal, names the stalled one.
TEST_F(TrincoServidorTeste, PassoAlemDoLimiteSoCulpaQuemTemASuaBase)
{
    SO_SERVIDOR("os passos da mudança de ano no servidor");
    constexpr int Limite = 1500;
    const LimiteOciosaEnsaio curto(Dialecto::limiteOciosa(), Limite);
    const SessaoCalada calada(ligacao());
    ASSERT_TRUE(calada.retida(admin->db()));
    // The administrator at psql, a comment on the maintenance database in a
    // transaction left open.
    const auto detentora = ligacao();
    Sql::executa(detentora->db(), "BEGIN");
    Sql::executa(detentora->db(), QStringLiteral("COMMENT ON DATABASE %1 IS NULL").arg(Dialecto::baseManutencao()));
    const QString base = QStringLiteral("ensaio_%1_tmp").arg(QCoreApplication::applicationPid());
    const auto l = ligacao();
    TrincoServidor trinco(l->db(), nome, Recusa);
    const struct {
        TrincoServidor::Passo tipo;
        const char* passo;
    } casos[] = {{TrincoServidor::Passo::Cria, "criar a base de dados %1"},
                 {TrincoServidor::Passo::Copia, "copiar a base de dados %1"},
                 {TrincoServidor::Passo::Renomeia, "dar o nome %1_x à base de dados %1"},
                 {TrincoServidor::Passo::Apaga, "apagar a base de dados %1"}};
    for (const auto& c : casos) {
        const QString passo = QString::fromLatin1(c.passo).arg(base);
        SCOPED_TRACE(passo.toStdString());
        try {
            trinco.passo(c.tipo, passo, base, [&] { Sql::executa(l->db(), "SELECT pg_sleep(60)"); });
            ADD_FAILURE() << "passo acabado";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
            const QString inicio =
                QStringLiteral("A abertura do novo ano parou: o servidor não acabou de %1 em 2 segundos").arg(passo);
            if (c.tipo == TrincoServidor::Passo::Apaga) {
                EXPECT_TRUE(e.detalhe().startsWith(inicio + QStringLiteral(", retido por sessões que esperam pelo seu "
                                                                           "posto de trabalho a meio de uma instrução: "
                                                                           "processo %1 ")
                                                                .arg(calada.processo)))
                    << e.detalhe().toStdString();
            } else {
                EXPECT_EQ(e.detalhe(), inicio + QStringLiteral(". Abra o ano de novo; se voltar a acontecer, veja no "
                                                               "registo do servidor o que o atrasou."));
            }
        }
    }
    Sql::executa(detentora->db(), "ROLLBACK");
}

// A station refused while the run works through a slow line: the run's copy
// into the new year takes its rows as they come, its session waiting for the
// workstation between them and nothing else of it moving. The rows moving
// are the run working; once they stop coming, the run is told silent.
TEST_F(TrincoServidorTeste, CopiaQueAndaETrabalho)
{
    SO_SERVIDOR("o trinco da mudança de ano no servidor");
    // Opened before the lock is taken: this thread's connections opened
    // after it bear the run's mark.
    const auto posto = ligacao();
    const auto nova = ligacao();
    const auto l = ligacao();
    TrincoServidor trinco(l->db(), nome, Recusa);
    // The run's connection to its new year, bearing its mark.
    PGconn* c = Dialecto::ligacaoServidor(nova->db());
    const QByteArray marca = (DialectoCorrida::marca(l->db(), nome) + QStringLiteral("-1")).toUtf8();
    const auto executa = [c](const QByteArray& sql) {
        PGresult* r = pq::PQexec(c, sql.constData());
        const ExecStatusType e = pq::PQresultStatus(r);
        pq::PQclear(r);
        return e;
    };
    ASSERT_EQ(executa("SET application_name = '" + marca + "'"), PGRES_COMMAND_OK);
    ASSERT_EQ(executa("CREATE TEMPORARY TABLE linhas (n INTEGER)"), PGRES_COMMAND_OK);
    ASSERT_EQ(executa("COPY linhas FROM STDIN"), PGRES_COPY_IN);
    std::atomic<bool> anda{true};
    std::atomic<bool> fim{false};
    std::atomic<int> enviadas{0};
    std::thread linhas([&] {
        while (!fim) {
            if (anda) {
                // Rows in blocks of 8187 bytes: with its header, each message
                // is the 8192 bytes that libpq sends at once.
                QByteArray bloco;
                for (int i = 0; i < 743; ++i)
                    bloco += QByteArray::number(i).rightJustified(10, '0') + '\n';
                bloco += QByteArray::number(743).rightJustified(13, '0') + '\n';
                if (pq::PQputCopyData(c, bloco.constData(), int(bloco.size())) != 1)
                    break;
                enviadas += 744;
            }
            QThread::msleep(50);
        }
    });
    const QString trabalha = pede(posto->db());
    anda = false;
    // Once the server took in the last row sent.
    const QDeadlineTimer prazo(30000);
    while (Sql::inteiro(Sql::valor(admin->db(), "SELECT tuples_processed FROM pg_stat_progress_copy WHERE pid = ?",
                                   {pq::PQbackendPID(c)}))
               != enviadas
           && !prazo.hasExpired())
        QThread::msleep(10);
    const QString calada = pede(posto->db());
    fim = true;
    linhas.join();
    pq::PQputCopyEnd(c, nullptr);
    while (PGresult* r = pq::PQgetResult(c))
        pq::PQclear(r);
    EXPECT_EQ(trabalha, Recusa + QStringLiteral(" Está agora a trabalhar no servidor."));
    EXPECT_TRUE(calada.startsWith(Recusa + QStringLiteral(" Sem sinal dele desde "))) << calada.toStdString();
}
