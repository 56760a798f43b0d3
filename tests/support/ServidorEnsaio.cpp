#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/LigacaoLeitura.h"
#include "core/LigacoesGuardadas.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlQuery>
#include <QThread>


#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

std::optional<Servidor> servidorEnsaio()
{
    const QString host = qEnvironmentVariable("PUBL_PG_HOST");
    if (host.isEmpty())
        return std::nullopt;
    Servidor s;
    s.host = host;
    s.porta = qEnvironmentVariableIntValue("PUBL_PG_PORTA");
    s.utilizador = qEnvironmentVariable("PUBL_PG_UTILIZADOR");
    s.palavraPasse = qEnvironmentVariable("PUBL_PG_PALAVRA_PASSE");
    return s;
}

Servidor postoEnsaio()
{
    Servidor s = servidorEnsaio().value();
    s.utilizador = qEnvironmentVariable("PUBL_PG_POSTO");
    s.palavraPasse = qEnvironmentVariable("PUBL_PG_POSTO_PALAVRA_PASSE");
    if (s.utilizador.isEmpty())
        throw ErroBD(ErroBD::SemLigacaoServidor,
                     QStringLiteral("Sem o papel dos postos no servidor de ensaio (PUBL_PG_POSTO)"));
    return s;
}

Dialecto::Papeis papeisEnsaio()
{
    const QString posto = postoEnsaio().utilizador;
    return {posto + QStringLiteral("_dono"), {posto}, {}};
}

QString comoAdministrador(const QString& local)
{
    if (!LocalAno::eServidor(local))
        return local;
    const Servidor admin = servidorEnsaio().value();
    return noutraMorada(local, [&admin](Servidor& s) { s.utilizador = admin.utilizador; }, admin.palavraPasse);
}

QString noutraMorada(const QString& local, const std::function<void(Servidor&)>& muda,
                     const std::optional<QString>& senha)
{
    QString nome;
    const Servidor antes = LocalAno::servidor(local, &nome);
    Servidor s = antes;
    muda(s);
    LocalAno::guardaPalavraPasse(s, senha ? *senha : LocalAno::palavraPasse(antes));
    return LocalAno::deServidor(s, nome);
}

QString localDe(const QSqlDatabase& db)
{
    Servidor s;
    s.host = db.hostName();
    s.porta = db.port();
    s.utilizador = db.userName();
    return LocalAno::deServidor(s, db.databaseName());
}

std::unique_ptr<Ligacao> ligacaoAdministrador(const QSqlDatabase& db)
{
    auto r = std::make_unique<Ligacao>(comoAdministrador(localDe(db)));
    Dialecto::assumeDono(r->db());
    return r;
}

bool anosNoServidor()
{
    static const bool sim = qEnvironmentVariable("PUBL_TESTE_MOTOR") == QLatin1String("servidor");
    return sim;
}

namespace {

// A libpq connection of the test's own to database `base` of the server.
std::unique_ptr<PGconn, FechaPg> ligaPg(const Servidor& s, const char* base)
{
    const QByteArray host = s.host.toUtf8(), porta = QByteArray::number(s.porta), utilizador = s.utilizador.toUtf8(),
                     senha = s.palavraPasse.toUtf8();
    const std::array<const char*, 6> chaves{"host", "port", "user", "password", "dbname", nullptr};
    const std::array<const char*, 6> valores{host.constData(), porta.constData(), utilizador.constData(),
                                             senha.constData(), base, nullptr};
    std::unique_ptr<PGconn, FechaPg> c(pq::PQconnectdbParams(chaves.data(), valores.data(), 0));
    if (pq::PQstatus(c.get()) != CONNECTION_OK)
        throw ErroBD(ErroBD::SemLigacaoServidor, QString::fromUtf8(pq::PQerrorMessage(c.get())));
    return c;
}

// The run's copies and drops go through connections of this process to the
// server's own database, kept open: a case's year costs a copy and a drop,
// not two connections besides. The copy goes through the server's journal
// (WAL_LOG): copying the model's files as they are (FILE_COPY) is quicker
// for one copy alone, but each such copy waits for two checkpoints, which
// the server makes one at a time for every test process at once; on two
// cores the server's entries of the suite took 10-20 s longer so. A
// statement is sent without waiting for its end, and waited for before the
// connection's next one: the drop of the year a case has finished with runs
// on the server while the next case works, and so does the copy of the year
// the next case will ask for.
class Manutencao {
public:
    // Sends a statement after the one sent before has ended.
    void envia(const Servidor& s, const QString& sql)
    {
        QMutexLocker l(&trinco_);
        esperaLigada(s);
        if (!pq::PQsendQuery(c_.get(), sql.toUtf8().constData())) {
            // The server went away since the last statement (a test restarted
            // it): once more on a new connection.
            liga(s);
            if (!pq::PQsendQuery(c_.get(), sql.toUtf8().constData()))
                throw falha(sql);
        }
        servidor_ = s;
        enviada_ = sql;
    }

    // Waits for the statement sent last to end; throws ErroBD when it failed.
    void espera()
    {
        QMutexLocker l(&trinco_);
        esperaSemTrinco();
    }

    void executa(const Servidor& s, const QString& sql)
    {
        envia(s, sql);
        espera();
    }

    // Whether the cluster holds the database `nome`.
    bool existe(const Servidor& s, const QString& nome) { return !marca(s, nome).isEmpty(); }

    // The transaction that made the database `nome` (its row's xmin): every
    // row of its catalogue is older, but for what changed its layout since.
    // Empty when there is none.
    QByteArray marca(const Servidor& s, const QString& nome)
    {
        QMutexLocker l(&trinco_);
        esperaLigada(s);
        const QByteArray n = nome.toUtf8();
        const char* valores[] = {n.constData()};
        std::unique_ptr<PGresult, LimpaPg> r(pq::PQexecParams(c_.get(),
                                                              "SELECT xmin FROM pg_database WHERE datname = $1", 1,
                                                              nullptr, valores, nullptr, nullptr, 0));
        if (pq::PQresultStatus(r.get()) != PGRES_TUPLES_OK)
            throw falha(QStringLiteral("SELECT xmin FROM pg_database"));
        return pq::PQntuples(r.get()) == 1 ? QByteArray(pq::PQgetvalue(r.get(), 0, 0)) : QByteArray();
    }

private:
    // The statement sent before ended, and the connection there for the next.
    void esperaLigada(const Servidor& s)
    {
        esperaSemTrinco();
        if (!c_ || pq::PQstatus(c_.get()) != CONNECTION_OK)
            liga(s);
    }

    void esperaSemTrinco()
    {
        if (enviada_.isEmpty())
            return;
        const QString sql = std::exchange(enviada_, QString());
        bool bom = true;
        while (PGresult* r = pq::PQgetResult(c_.get())) {
            bom = bom && (pq::PQresultStatus(r) == PGRES_COMMAND_OK || pq::PQresultStatus(r) == PGRES_TUPLES_OK);
            pq::PQclear(r);
        }
        if (bom)
            return;
        if (pq::PQstatus(c_.get()) != CONNECTION_OK) {
            // Cut off by a restart of the server: run again, waiting for it.
            liga(servidor_);
            std::unique_ptr<PGresult, LimpaPg> r(pq::PQexec(c_.get(), sql.toUtf8().constData()));
            if (pq::PQresultStatus(r.get()) == PGRES_COMMAND_OK)
                return;
        }
        throw falha(sql);
    }

    ErroBD falha(const QString& sql) const
    {
        return ErroBD(ErroBD::ProblemaBaseDados,
                      QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(pq::PQerrorMessage(c_.get()))));
    }

    void liga(const Servidor& s) { c_ = ligaPg(s, "postgres"); }

    QMutex trinco_;
    std::unique_ptr<PGconn, FechaPg> c_;
    Servidor servidor_;
    QString enviada_;
};

// One connection copies, the other drops, so that neither waits for the
// other.
Manutencao& copias()
{
    static Manutencao m;
    return m;
}

Manutencao& remocoes()
{
    static Manutencao m;
    return m;
}

// The model every year of the run is copied from: the layout is made once
// for the whole cluster, a copy costs a fraction of that. The test processes
// of one build share it: its name carries the build of the library that
// makes the layout, so a cluster kept from an earlier build never hands out
// an older layout. The first process to need it makes it under another name
// and renames it once whole, holding the server's advisory lock, while the
// others wait for it. Without the library's file (tests run from elsewhere)
// each process makes its own and drops it at the end.
QMutex trincoModelo;
QString nomeModelo;
bool modeloProprio = false;

// What empties a year for the next case of its process (tomaAnoEnsaio), on
// the case's own connection: functions of the administrator's in a schema of
// the tests' own, which the workstations' role may call and nothing else
// sees. Whatever changes the year's layout, rights or settings inside it
// (every CREATE, ALTER, DROP, GRANT, REVOKE, COMMENT, of anyone) moves the
// sequence ensaio.mudancas, by the event trigger made last in the model: a
// copy's is never moved but by such a change, also when its transaction was
// rolled back. ensaio.disposicao refuses a year whose sequence moved, whose
// event triggers are not the model's, or whose database's settings,
// comment or row were written after `marca`, and counts what the sequence
// does not see (the database's settings and comment): the counts of the
// model are kept beside them, made with it. ensaio.esvazia refuses a year
// that is no longer as its copy was made but for its rows: a session
// besides the caller's and those `deixadas` (the program's own, idle) still
// on it (one closing is waited for a moment), a database made beside it (the
// year change's, named after it), a change the disposition sees. Then it
// empties every table written since (whose file has pages), puts every
// sequence used back at its start and returns the mark of its own changes,
// for the next time.
const char* const EsvaziaAno = R"(
CREATE SCHEMA ensaio;
CREATE SEQUENCE ensaio.mudancas;
CREATE FUNCTION ensaio.disposicao(marca bigint) RETURNS text
LANGUAGE plpgsql SET search_path = pg_catalog AS $f$
DECLARE
    -- A row written after marca is younger than marca's transaction.
    limite int := age(marca::text::xid);
    novo boolean;
    r text;
BEGIN
    IF (SELECT is_called FROM ensaio.mudancas) THEN
        RAISE EXCEPTION 'disposição do ano mudada';
    END IF;
    SELECT string_agg(evtname || ':' || CAST(evtenabled AS text), ',' ORDER BY evtname) INTO r FROM pg_event_trigger;
    SELECT r || ',' || count(*) INTO r FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
     WHERE d.datname = current_database();
    SELECT r || ',' || count(*), coalesce(bool_or(age(s.xmin) < limite), false) INTO r, novo
      FROM pg_shdescription s JOIN pg_database d ON d.oid = s.objoid WHERE d.datname = current_database();
    IF novo OR EXISTS (SELECT FROM pg_database WHERE datname = current_database() AND age(xmin) < limite) THEN
        RAISE EXCEPTION 'disposição do ano mudada: pg_database';
    END IF;
    RETURN r;
END
$f$;
CREATE FUNCTION ensaio.esvazia(marca bigint, prefixo text, deixadas int[]) RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog SET lock_timeout = 1000 SET session_replication_role = replica AS $f$
DECLARE
    tabelas text;
    vezes int := 0;
BEGIN
    LOOP
        PERFORM pg_stat_clear_snapshot();
        EXIT WHEN NOT EXISTS (SELECT FROM pg_stat_activity WHERE datname = current_database()
                              AND pid <> pg_backend_pid() AND pid <> ALL (deixadas)
                              AND backend_type = 'client backend');
        vezes := vezes + 1;
        IF vezes > 100 THEN
            RAISE EXCEPTION 'outras sessões no ano';
        END IF;
        PERFORM pg_sleep(0.005);
    END LOOP;
    IF EXISTS (SELECT FROM pg_database WHERE left(datname, length(prefixo)) = prefixo
               AND datname <> current_database()) THEN
        RAISE EXCEPTION 'bases ao lado do ano';
    END IF;
    IF ensaio.disposicao(marca) IS DISTINCT FROM (SELECT contagens FROM ensaio.modelo) THEN
        RAISE EXCEPTION 'disposição do ano mudada';
    END IF;
    -- The program's tables and sequences only: the catalogue's own are
    -- not looked at.
    SELECT string_agg(t.nome, ', ') INTO tabelas
      FROM (SELECT c.oid, c.oid::regclass::text AS nome FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE c.relkind = 'r' AND n.nspname NOT LIKE 'pg\_%'
               AND n.nspname NOT IN ('information_schema', 'ensaio') OFFSET 0) t
     WHERE pg_relation_size(t.oid) > 0;
    IF tabelas IS NOT NULL THEN
        EXECUTE 'TRUNCATE ' || tabelas || ' CASCADE';
    END IF;
    PERFORM setval(q.oid, q.seqstart, false)
       FROM (SELECT c.oid, s.seqstart FROM pg_sequence s JOIN pg_class c ON c.oid = s.seqrelid
               JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'ensaio') OFFSET 0) q
      WHERE pg_sequence_last_value(q.oid) IS NOT NULL;
    RETURN txid_current() % 4294967296;
END
$f$;
CREATE FUNCTION ensaio.mudou() RETURNS event_trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $f$
BEGIN
    PERFORM nextval('ensaio.mudancas');
END
$f$;
REVOKE ALL ON FUNCTION ensaio.disposicao(bigint) FROM PUBLIC;
REVOKE ALL ON FUNCTION ensaio.esvazia(bigint, text, int[]) FROM PUBLIC;
REVOKE ALL ON FUNCTION ensaio.mudou() FROM PUBLIC;
GRANT USAGE ON SCHEMA ensaio TO %1;
GRANT EXECUTE ON FUNCTION ensaio.esvazia(bigint, text, int[]) TO %1;
CREATE TABLE ensaio.modelo (contagens text NOT NULL);
CREATE EVENT TRIGGER ensaio_mudancas ON ddl_command_end EXECUTE FUNCTION ensaio.mudou();
ALTER EVENT TRIGGER ensaio_mudancas ENABLE ALWAYS;
INSERT INTO ensaio.modelo SELECT ensaio.disposicao(NULL);
)";

QString chaveModelo()
{
    const QFileInfo biblioteca(QStringLiteral(PUBL_BIBLIOTECA_CORE));
    if (!biblioteca.exists())
        return {};
    const QByteArray marca = QByteArray::number(biblioteca.lastModified().toMSecsSinceEpoch()) + '/'
                             + QByteArray::number(biblioteca.size()) + '/' + papeisEnsaio().dono.toUtf8() + '/'
                             + EsvaziaAno;
    return QString::fromLatin1(QCryptographicHash::hash(marca, QCryptographicHash::Sha256).toHex().left(16));
}

// The model laid out under `nome`, dropped first where an earlier process
// of the same number left it half made.
void criaModelo(const Servidor& s, const QString& nome)
{
    Dialecto::apagaBaseDados(s, nome, true);
    Dialecto::criaBaseDados(s, nome, {}, papeisEnsaio());
    const QString posto = postoEnsaio().utilizador;
    Sql::exigeIdentificador(posto);
    const auto c = ligaPg(s, nome.toUtf8().constData());
    const QByteArray sql = QString::fromUtf8(EsvaziaAno).arg(posto).toUtf8();
    std::unique_ptr<PGresult, LimpaPg> r(pq::PQexec(c.get(), sql.constData()));
    if (pq::PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw ErroBD(ErroBD::ProblemaBaseDados, QString::fromUtf8(pq::PQerrorMessage(c.get())));
}

QString modelo(const Servidor& s)
{
    QMutexLocker l(&trincoModelo);
    if (!nomeModelo.isEmpty())
        return nomeModelo;
    const QString chave = chaveModelo();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    if (chave.isEmpty()) {
        nomeModelo = QStringLiteral("m%1_publ").arg(pid);
        criaModelo(s, nomeModelo);
        modeloProprio = true;
        return nomeModelo;
    }
    const QString n = QStringLiteral("m%1_publ").arg(chave);
    Sql::exigeIdentificador(n);
    Manutencao& m = copias();
    const QString liberta = QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(n);
    m.executa(s, QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(n));
    try {
        if (!m.existe(s, n)) {
            const QString feito = QStringLiteral("m%1_%2_publ").arg(chave, pid);
            criaModelo(s, feito);
            m.executa(s, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(feito, n));
        }
    } catch (...) {
        m.executa(s, liberta);
        throw;
    }
    m.executa(s, liberta);
    nomeModelo = n;
    return nomeModelo;
}

// Years a case has finished with, dropped when the next one is made: by
// then the case's own sessions have ended, and a drop need not wait for
// them.
struct AnoDeixado {
    Servidor servidor;
    QString nome;
};
QMutex trincoDeixados;
QList<AnoDeixado> deixados;

QString remocao(const QString& nome) { return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome); }

void apagaDeixados()
{
    QMutexLocker l(&trincoDeixados);
    while (!deixados.isEmpty()) {
        const AnoDeixado a = deixados.constFirst();
        remocoes().envia(a.servidor, remocao(a.nome));
        deixados.removeFirst();
    }
}

// The years left when the process ends: each drop sent on a connection of
// its own, which goes at once. The server runs a statement it was sent to
// its end, its commit included, whether or not the sender is still there
// for the answer: the drops (each waits for a checkpoint of the server's)
// run beside the processes after this one, not before this one's end.
void apagaDeixadosAoSair()
{
    QMutexLocker l(&trincoDeixados);
    for (const AnoDeixado& a : std::exchange(deixados, {})) {
        const auto c = ligaPg(a.servidor, "postgres");
        if (!pq::PQsendQuery(c.get(), remocao(a.nome).toUtf8().constData()))
            throw ErroBD(ErroBD::ProblemaBaseDados, QString::fromUtf8(pq::PQerrorMessage(c.get())));
    }
}

// The year copied ahead for the next case: most cases of a process ask
// for the same year.
struct AnoAdiantado {
    int ano = -1;
    QString nome;
};
QMutex trincoAdiantado;
AnoAdiantado adiantado;

QString nomeNovo(int ano)
{
    static QAtomicInteger<int> n;
    const QString nome = QStringLiteral("t%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(n.fetchAndAddRelaxed(1))
                             .arg(Dialecto::nomeBaseDados(ano));
    Sql::exigeIdentificador(nome);
    return nome;
}

QString copia(const QString& nome, const QString& modelo)
{
    const QString dono = papeisEnsaio().dono;
    Sql::exigeIdentificador(dono);
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY WAL_LOG OWNER %3").arg(nome, modelo, dono);
}

// The transaction of each year in a case's hands after which its catalogue
// is as its copy's (Manutencao::marca, then what ensaio.esvazia returned).
QMutex trincoMarcas;
QHash<QString, qint64> marcas;

void marcaAno(const QString& nome, qint64 marca)
{
    QMutexLocker l(&trincoMarcas);
    marcas.insert(nome, marca);
}

std::optional<qint64> tiraMarca(const QString& nome)
{
    QMutexLocker l(&trincoMarcas);
    const auto i = marcas.constFind(nome);
    if (i == marcas.cend())
        return std::nullopt;
    const qint64 marca = *i;
    marcas.erase(i);
    return marca;
}

// Years the cases handed back, for the next case of the same year number:
// one for each, two at most; emptied once the case that had it ended
// (arrumaFimDoCaso), else when taken.
struct AnoGuardado {
    int ano = -1;
    QString local;
    qint64 marca = 0;
    std::unique_ptr<Ligacao> ligacao;
    bool vazio = false;
};
QMutex trincoGuardados;
std::vector<AnoGuardado> guardados;
constexpr std::size_t MaximoGuardados = 2;

std::optional<AnoGuardado> tiraGuardado(int ano)
{
    QMutexLocker l(&trincoGuardados);
    const auto i = std::find_if(guardados.begin(), guardados.end(), [ano](const AnoGuardado& g) { return g.ano == ano; });
    if (i == guardados.end())
        return std::nullopt;
    AnoGuardado g = std::move(*i);
    guardados.erase(i);
    return g;
}

// A year that goes: its connection closed, then the year dropped.
void larga(AnoGuardado& g)
{
    g.ligacao.reset();
    apagaAnoEnsaio(g.local);
}

void larga(std::vector<AnoGuardado>& fora)
{
    for (AnoGuardado& g : fora)
        larga(g);
}

void guarda(AnoGuardado ano)
{
    std::vector<AnoGuardado> fora;
    {
        QMutexLocker l(&trincoGuardados);
        for (auto i = guardados.begin(); i != guardados.end();) {
            if (i->ano == ano.ano || guardados.size() >= MaximoGuardados) {
                fora.push_back(std::move(*i));
                i = guardados.erase(i);
            } else {
                ++i;
            }
        }
        guardados.push_back(std::move(ano));
    }
    larga(fora);
}

// What a connection carries from one case to the next (its settings, the
// role it acts as, advisory locks, channels listened to, temporary tables,
// open cursors), as one digest; read on a new connection, and again with
// each emptying. The name each connection gives its sessions is its own.
#define PUBL_SESSAO_ENSAIO                                                                                             \
    "md5(concat_ws('|', current_user, "                                                                                \
    "(SELECT string_agg(name || '=' || setting, ',' ORDER BY name) FROM pg_settings "                                  \
    "WHERE source NOT IN ('default', 'override') AND name <> 'application_name'), "                                    \
    "(SELECT count(*) FROM pg_locks WHERE pid = pg_backend_pid() AND locktype = 'advisory'), "                         \
    "(SELECT count(*) FROM pg_listening_channels()), pg_my_temp_schema(), (SELECT count(*) FROM pg_cursors)))"

QMutex trincoSessao;
QString sessaoNova;

// The year emptied through its connection (a new one where the case closed
// it), leaving the sessions `deixadas` on it; the connection is kept when it
// is as a new one, else replaced. Throws ErroBD when the year is not as new
// but for its rows.
void esvazia(AnoGuardado& g, const QList<int>& deixadas)
{
    const QString prefixo = prefixoAnoEnsaio(g.local);
    if (!g.ligacao)
        g.ligacao = std::make_unique<Ligacao>(g.local);
    QStringList processos;
    for (const int p : deixadas)
        processos << QString::number(p);
    QString sessao;
    qint64 marca = 0;
    Sql::percorre(g.ligacao->db(),
                  QStringLiteral("SELECT " PUBL_SESSAO_ENSAIO
                                 ", ensaio.esvazia(CAST(? AS BIGINT), ?, CAST(? AS INTEGER[]))"),
                  {g.marca, prefixo, QStringLiteral("{%1}").arg(processos.join(u','))}, [&](const QSqlQuery& q) {
                      sessao = q.value(0).toString();
                      marca = q.value(1).toLongLong();
                  });
    g.marca = marca;
    g.vazio = true;
    bool nova = false;
    {
        QMutexLocker l(&trincoSessao);
        nova = sessao == sessaoNova;
    }
    if (!nova) {
        g.ligacao.reset();
        g.ligacao = std::make_unique<Ligacao>(g.local);
    }
}

// The idle connections of this process open on the server (Qt's registry:
// the program's, the tests'), by database, as their sessions' numbers; false
// in `soIdle` when one is not idle (LigacoesGuardadas::ociosa) or one is
// open on a file.
struct LigacoesAbertas {
    QHash<QString, QList<int>> porBase;
    bool soIdle = true;
};

LigacoesAbertas ligacoesAbertas()
{
    LigacoesAbertas r;
    for (const QString& n : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(n, false);
        if (!db.isOpen())
            continue;
        if (LigacoesGuardadas::ociosa(db))
            r.porBase[db.databaseName()] << pq::PQbackendPID(Dialecto::ligacaoServidor(db));
        else
            r.soIdle = false;
    }
    return r;
}

} // namespace

QString criaAnoEnsaio(int ano)
{
    const std::optional<Servidor> s = servidorEnsaio();
    if (!s)
        throw ErroBD(ErroBD::SemLigacaoServidor, QStringLiteral("Sem servidor de ensaio (PUBL_PG_HOST)"));
    const QString m = modelo(*s);
    apagaDeixados();
    QString nome;
    {
        QMutexLocker l(&trincoAdiantado);
        const AnoAdiantado pronto = std::exchange(adiantado, AnoAdiantado());
        if (!pronto.nome.isEmpty()) {
            copias().espera();
            if (pronto.ano == ano) {
                nome = pronto.nome;
            } else {
                QMutexLocker d(&trincoDeixados);
                deixados.append({*s, pronto.nome});
            }
        }
        if (nome.isEmpty()) {
            nome = nomeNovo(ano);
            copias().executa(*s, copia(nome, m));
        }
        marcaAno(nome, copias().marca(*s, nome).toLongLong());
        // Most processes need one new year, which their cases then take in
        // turn (tomaAnoEnsaio): one is copied ahead once a second was needed.
        static int feitos = 0;
        if (++feitos > 1) {
            adiantado = {ano, nomeNovo(ano)};
            copias().envia(*s, copia(adiantado.nome, m));
        }
    }
    // The connections the program opens sign on as the workstations do, and
    // find the password as if typed at sign-on.
    Servidor posto = postoEnsaio();
    LocalAno::guardaPalavraPasse(posto, posto.palavraPasse);
    posto.palavraPasse.clear();
    return LocalAno::deServidor(posto, nome);
}

void apagaAnoEnsaio(const QString& local)
{
    QString nome;
    LocalAno::servidor(local, &nome);
    Sql::exigeIdentificador(nome);
    tiraMarca(nome);
    // Dropped by the administrator: the workstations' role may not.
    QMutexLocker l(&trincoDeixados);
    deixados.append({servidorEnsaio().value(), nome});
}

AnoEnsaio tomaAnoEnsaio(int ano)
{
    if (std::optional<AnoGuardado> g = tiraGuardado(ano)) {
        try {
            if (!g->vazio)
                esvazia(*g, {});
            QString nome;
            LocalAno::servidor(g->local, &nome);
            marcaAno(nome, g->marca);
            return {g->local, std::move(g->ligacao)};
        } catch (const ErroBD&) {
            // Not as new: it goes, and a new one is made.
            larga(*g);
        }
    }
    AnoEnsaio r;
    r.local = criaAnoEnsaio(ano);
    r.ligacao = std::make_unique<Ligacao>(r.local);
    QMutexLocker l(&trincoSessao);
    if (sessaoNova.isEmpty())
        sessaoNova = Sql::texto(Sql::valor(r.ligacao->db(), QStringLiteral("SELECT " PUBL_SESSAO_ENSAIO)));
    return r;
}

void arrumaFimDoCaso()
{
    std::vector<AnoGuardado> fora;
    bool ficam = anosNoServidor();
    if (ficam) {
        const LigacoesAbertas abertas = ligacoesAbertas();
        ficam = abertas.soIdle;
        QSet<QString> nomes;
        QMutexLocker l(&trincoGuardados);
        for (auto i = guardados.begin(); i != guardados.end();) {
            QString nome;
            LocalAno::servidor(i->local, &nome);
            try {
                if (!i->vazio)
                    esvazia(*i, abertas.porBase.value(nome));
                nomes.insert(nome);
                ++i;
            } catch (const ErroBD&) {
                fora.push_back(std::move(*i));
                i = guardados.erase(i);
            }
        }
        for (auto b = abertas.porBase.cbegin(); b != abertas.porBase.cend(); ++b)
            ficam = ficam && nomes.contains(b.key());
    }
    // The program's connections go with a year that goes, and with one
    // elsewhere.
    if (!ficam)
        LigacaoLeitura::fecha();
    larga(fora);
}

void devolveAnoEnsaio(const QString& local, std::unique_ptr<Ligacao> ligacao)
{
    QString nome;
    LocalAno::servidor(local, &nome);
    const std::optional<qint64> marca = tiraMarca(nome);
    if (!marca) {
        apagaAnoEnsaio(local);
        return;
    }
    // A connection left inside a transaction, or with a write that may be
    // open, is not handed on.
    if (ligacao && !LigacoesGuardadas::ociosa(ligacao->db()))
        ligacao.reset();
    guarda({LocalAno::ano(local).toInt(), local, *marca, std::move(ligacao)});
}

QString prefixoAnoEnsaio(const QString& local)
{
    QString nome;
    LocalAno::servidor(local, &nome);
    return nome.left(nome.size() - Dialecto::nomeBaseDados(LocalAno::ano(local).toInt()).size());
}

void apagaAnosEnsaio()
{
    {
        std::vector<AnoGuardado> fora;
        {
            QMutexLocker l(&trincoGuardados);
            fora.swap(guardados);
        }
        larga(fora);
    }
    {
        QMutexLocker l(&trincoAdiantado);
        if (!adiantado.nome.isEmpty()) {
            copias().espera();
            QMutexLocker d(&trincoDeixados);
            deixados.append({*servidorEnsaio(), std::exchange(adiantado, AnoAdiantado()).nome});
        }
    }
    apagaDeixadosAoSair();
    // A model of the run's is left for the processes after this one; the
    // cluster goes with the run.
    QMutexLocker l(&trincoModelo);
    if (nomeModelo.isEmpty() || !modeloProprio)
        return;
    Dialecto::apagaBaseDados(*servidorEnsaio(), nomeModelo, true);
    nomeModelo.clear();
}

bool copiaAEspera(QSqlDatabase& db, int processo, int ms)
{
    const QDeadlineTimer prazo(ms);
    while (!Sql::sim(Sql::valor(db,
                                "SELECT a.state = 'active' AND a.wait_event = 'ClientRead' AND EXISTS "
                                "(SELECT 1 FROM pg_stat_progress_copy p WHERE p.pid = a.pid) "
                                "FROM pg_stat_activity a WHERE a.pid = ?",
                                {processo}))) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}
