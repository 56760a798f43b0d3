#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>


#include <array>
#include <memory>
#include <utility>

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
    QString nome;
    Servidor s = LocalAno::servidor(local, &nome);
    const Servidor admin = servidorEnsaio().value();
    s.utilizador = admin.utilizador;
    LocalAno::guardaPalavraPasse(s, admin.palavraPasse);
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
    bool existe(const Servidor& s, const QString& nome)
    {
        QMutexLocker l(&trinco_);
        esperaLigada(s);
        const QByteArray n = nome.toUtf8();
        const char* valores[] = {n.constData()};
        std::unique_ptr<PGresult, LimpaPg> r(
            pq::PQexecParams(c_.get(), "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, valores, nullptr,
                         nullptr, 0));
        if (pq::PQresultStatus(r.get()) != PGRES_TUPLES_OK)
            throw falha(QStringLiteral("SELECT 1 FROM pg_database"));
        return pq::PQntuples(r.get()) == 1;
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

    void liga(const Servidor& s)
    {
        const QByteArray host = s.host.toUtf8(), porta = QByteArray::number(s.porta), utilizador = s.utilizador.toUtf8(),
                         senha = s.palavraPasse.toUtf8();
        const std::array<const char*, 6> chaves{"host", "port", "user", "password", "dbname", nullptr};
        const std::array<const char*, 6> valores{host.constData(), porta.constData(), utilizador.constData(),
                                                 senha.constData(), "postgres", nullptr};
        c_.reset(pq::PQconnectdbParams(chaves.data(), valores.data(), 0));
        if (pq::PQstatus(c_.get()) != CONNECTION_OK)
            throw ErroBD(ErroBD::SemLigacaoServidor, QString::fromUtf8(pq::PQerrorMessage(c_.get())));
    }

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

QString chaveModelo()
{
    const QFileInfo biblioteca(QStringLiteral(PUBL_BIBLIOTECA_CORE));
    if (!biblioteca.exists())
        return {};
    const QByteArray marca = QByteArray::number(biblioteca.lastModified().toMSecsSinceEpoch()) + '/'
                             + QByteArray::number(biblioteca.size()) + '/' + papeisEnsaio().dono.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(marca, QCryptographicHash::Sha256).toHex().left(16));
}

// The model laid out under `nome`, dropped first where an earlier process
// of the same number left it half made.
void criaModelo(const Servidor& s, const QString& nome)
{
    Dialecto::apagaBaseDados(s, nome, true);
    Dialecto::criaBaseDados(s, nome, {}, papeisEnsaio());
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

void apagaDeixados()
{
    QMutexLocker l(&trincoDeixados);
    while (!deixados.isEmpty()) {
        const AnoDeixado a = deixados.constFirst();
        remocoes().envia(a.servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(a.nome));
        deixados.removeFirst();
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
        adiantado = {ano, nomeNovo(ano)};
        copias().envia(*s, copia(adiantado.nome, m));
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
    // Dropped by the administrator: the workstations' role may not.
    QMutexLocker l(&trincoDeixados);
    deixados.append({servidorEnsaio().value(), nome});
}

void apagaAnosEnsaio()
{
    {
        QMutexLocker l(&trincoAdiantado);
        if (!adiantado.nome.isEmpty()) {
            copias().espera();
            QMutexLocker d(&trincoDeixados);
            deixados.append({*servidorEnsaio(), std::exchange(adiantado, AnoAdiantado()).nome});
        }
    }
    apagaDeixados();
    remocoes().espera();
    // A model of the run's is left for the processes after this one; the
    // cluster goes with the run.
    QMutexLocker l(&trincoModelo);
    if (nomeModelo.isEmpty() || !modeloProprio)
        return;
    Dialecto::apagaBaseDados(*servidorEnsaio(), nomeModelo, true);
    nomeModelo.clear();
}
