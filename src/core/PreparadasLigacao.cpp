#include "core/PreparadasLigacao.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/HandleSqlite.h"
#include "core/InstrucaoDirecta.h"
#include "core/MesmoTexto.h"
#include "core/Pq.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <sqlite3.h>

#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// The report of a write run on the handle. Holds nothing of the run: like
// Qt's SQLite result, it asks the connection for the rows changed and the
// last row id when asked, so one serves every write of its connection.
class RelatorioEscrita final : public QSqlResult {
public:
    explicit RelatorioEscrita(const QSqlDriver* driver) : QSqlResult(driver) {}
    // After each run: a caller's finish() on an earlier copy made it inactive.
    void activa()
    {
        setActive(true);
        setSelect(false);
    }

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override { return false; }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override
    {
        sqlite3* h = motor();
        return h ? sqlite3_changes(h) : -1;
    }
    QVariant lastInsertId() const override
    {
        // As the driver answers: nothing while inactive or for row id 0.
        if (isActive()) {
            if (sqlite3* h = motor())
                if (const qint64 id = sqlite3_last_insert_rowid(h))
                    return id;
        }
        return {};
    }

private:
    sqlite3* motor() const { return handleSqlite(driver()); }
};

struct Entrada {
    QSqlQuery q;
    quint64 uso;
    bool escrita = false; // last run on the handle as a write without rows
    int sessao = 0;       // on a server, the session it was prepared in
};

// A server connection's session (its server process), which a statement
// prepared there lives as long as; 0 on a file.
int sessaoServidor(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "pg_conn*") != 0)
        return 0;
    PGconn* c = *static_cast<PGconn* const*>(v.constData());
    return c ? pq::PQbackendPID(c) : 0;
}

struct Cache {
    std::unordered_map<QString, Entrada> porTexto;
    quint64 relogio = 0;
    // The report every write on the handle gives back, made on first use.
    RelatorioEscrita* relatorio = nullptr;
    // Made with the report, never default-constructed: a default QSqlQuery
    // asks Qt's connection list for the default connection, and taking that
    // list's lock while holding the registry's would deadlock against a
    // connection being removed on another thread, whose driver's destruction
    // comes here for the registry's lock.
    std::optional<QSqlQuery> escrita;
    // The entry escritaGuardada found last; cleared whenever one leaves.
    std::pair<const QString, Entrada>* ultima = nullptr;
};

// Keyed by the connection's driver: one per open QSqlDatabase connection,
// gone with it, so a name reused by a new connection never meets old entries.
struct Registo {
    QMutex trinco;
    std::unordered_map<const QSqlDriver*, Cache> porLigacao;
};

Registo& registo()
{
    // Never destroyed: queries still kept at exit are left to the process end
    // rather than finalized after Qt's own statics may be gone.
    static Registo* r = new Registo;
    return *r;
}

void esquece(const QSqlDriver* driver)
{
    Registo& r = registo();
    std::optional<Cache> fora;
    {
        QMutexLocker l(&r.trinco);
        auto c = r.porLigacao.find(driver);
        if (c == r.porLigacao.end())
            return;
        fora.emplace(std::move(c->second));
        r.porLigacao.erase(c);
    }
}

// Whether the query was prepared on this connection, which is still open.
bool daLigacaoAberta(const QSqlQuery& q, const QSqlDatabase& db)
{
    return q.driver() == db.driver() && db.isOpen();
}

// The engine's statement of a query on a file connection still open; null
// when it is gone (finalized) or not the engine's.
sqlite3_stmt* instrucaoViva(const QSqlQuery& q, const QSqlDatabase& db)
{
    return daLigacaoAberta(q, db) ? instrucaoSqlite(q) : nullptr;
}

// A kept query can run again only on the connection it was prepared on, while
// its statement is still there (closing the connection finalizes it), and when
// its last run bound as many values as this one will: leftover values of a
// longer run would otherwise fill the missing ones silently.
// A negative count: the caller binds on the handle.
bool aproveitavel(const QSqlQuery& q, const QSqlDatabase& db, qsizetype parametros, int sessao = 0)
{
    // A server's statement, run by Qt's driver only, while its session lasts.
    if (sessao != 0) {
        if (!daLigacaoAberta(q, db) || sessao != sessaoServidor(db))
            return false;
    } else if (!instrucaoViva(q, db)) {
        return false;
    }
    return parametros < 0 || q.boundValues().size() == parametros;
}

} // namespace

QSqlQuery PreparadasLigacao::tira(QSqlDatabase& db, const QString& sql, qsizetype parametros)
{
    std::optional<QSqlQuery> guardada;
    int sessao = 0;
    {
        Registo& r = registo();
        QMutexLocker l(&r.trinco);
        auto c = r.porLigacao.find(db.driver());
        if (c != r.porLigacao.end()) {
            auto e = c->second.porTexto.find(sql);
            if (e != c->second.porTexto.end()) {
                guardada.emplace(std::move(e->second.q));
                sessao = e->second.sessao;
                c->second.ultima = nullptr;
                c->second.porTexto.erase(e);
            }
        }
    }
    if (guardada && aproveitavel(*guardada, db, parametros, sessao))
        return std::move(*guardada);
    return prepara(db, sql);
}

QSqlQuery PreparadasLigacao::prepara(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(Dialecto::de(db).linhasAPedido());
    if (!q.prepare(sql))
        throw ErroBD::deQSqlError(q.lastError(), db);
    return q;
}

void PreparadasLigacao::devolve(QSqlDatabase& db, const QString& sql, const QSqlQuery& q)
{
    guarda(db, sql, q, false);
}

QSqlQuery PreparadasLigacao::devolveEscrita(QSqlDatabase& db, const QString& sql, const QSqlQuery& q)
{
    return guarda(db, sql, q, true);
}

QSqlQuery PreparadasLigacao::guarda(QSqlDatabase& db, const QString& sql, const QSqlQuery& q, bool escrita)
{
    QSqlDriver* driver = db.driver();
    Registo& r = registo();
    std::optional<QSqlQuery> saida;
    QMutexLocker l(&r.trinco);
    auto [c, nova] = r.porLigacao.try_emplace(driver);
    if (nova)
        QObject::connect(driver, &QObject::destroyed, [driver] { esquece(driver); });
    Cache& cache = c->second;
    // A copy shares the result with q (Qt deprecates copying a query because
    // of that sharing). Sharing is what is wanted here: the caller may keep q
    // to read what the run reported (rows changed, last id), which SQLite
    // keeps per connection anyway, while the cache keeps the statement.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    cache.porTexto.insert_or_assign(sql, Entrada{q, ++cache.relogio, escrita, sessaoServidor(db)});
    QT_WARNING_POP
    if (cache.porTexto.size() > size_t(maximo)) {
        auto velha = cache.porTexto.begin();
        for (auto e = cache.porTexto.begin(); e != cache.porTexto.end(); ++e)
            if (e->second.uso < velha->second.uso)
                velha = e;
        saida.emplace(std::move(velha->second.q));
        cache.ultima = nullptr;
        cache.porTexto.erase(velha);
    }
    // The locker goes first, then the evicted query: finalized outside the lock.
    if (!escrita) {
        // A default query takes Qt's connection list lock: not under ours.
        l.unlock();
        return QSqlQuery();
    }
    if (!cache.relatorio) {
        cache.relatorio = new RelatorioEscrita(driver);
        cache.escrita.emplace(cache.relatorio); // which owns it
    }
    cache.relatorio->activa();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return *cache.escrita;
    QT_WARNING_POP
}

sqlite3_stmt* PreparadasLigacao::escritaGuardada(QSqlDatabase& db, const QString& sql, const QSqlQuery*& relatorio)
{
    Registo& r = registo();
    QMutexLocker l(&r.trinco);
    const auto c = r.porLigacao.find(db.driver());
    if (c == r.porLigacao.end() || !c->second.relatorio)
        return nullptr;
    Cache& cache = c->second;
    // A bulk write runs one text over and over: it is compared before it is hashed.
    Entrada* e = cache.ultima && mesmoTexto(cache.ultima->first, sql) ? &cache.ultima->second : nullptr;
    if (!e) {
        const auto i = cache.porTexto.find(sql);
        if (i == cache.porTexto.end())
            return nullptr;
        cache.ultima = &*i;
        e = &i->second;
    }
    if (!e->escrita || e->sessao != 0)
        return nullptr;
    sqlite3_stmt* s = instrucaoViva(e->q, db);
    if (!s)
        return nullptr;
    e->uso = ++cache.relogio;
    cache.relatorio->activa();
    relatorio = &*cache.escrita;
    return s;
}

QSqlQuery PreparadasLigacao::tiraDirecta(QSqlDatabase& db, const QString& sql) { return tira(db, sql, -1); }

void PreparadasLigacao::esqueceTodas(QSqlDatabase& db)
{
    // The server's own prepared statements go too.
    InstrucaoDirecta::esqueceServidor(db);
    Registo& r = registo();
    std::unordered_map<QString, Entrada> fora;
    {
        QMutexLocker l(&r.trinco);
        const auto c = r.porLigacao.find(db.driver());
        if (c == r.porLigacao.end())
            return;
        fora.swap(c->second.porTexto);
        c->second.ultima = nullptr;
    }
    // Finalized outside the lock.
}

int PreparadasLigacao::quantas(const QSqlDatabase& db)
{
    Registo& r = registo();
    QMutexLocker l(&r.trinco);
    const auto c = r.porLigacao.find(db.driver());
    return c == r.porLigacao.end() ? 0 : int(c->second.porTexto.size());
}
