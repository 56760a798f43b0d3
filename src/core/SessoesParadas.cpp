#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace {

// When this process first saw each wait of a stalled session, on the server's
// clock, by the year it was seen on. A wait no longer seen is over (the
// session went on, or ended) and is forgotten.
struct Vistas {
    QMutex trinco;
    QHash<QString, QHash<QString, qint64>> porAno;
};

Vistas& vistas()
{
    static Vistas v;
    return v;
}

QString anoDe(const QSqlDatabase& db)
{
    return db.hostName() + QLatin1Char(':') + QString::number(db.port()) + QLatin1Char('/') + db.databaseName();
}

// The waits seen now on the year of `db`, and of them those first seen at
// least `limite` ms ago by the server's clock.
QStringList maduras(QSqlDatabase& db, int limite)
{
    QHash<QString, qint64> agora;
    qint64 relogio = 0;
    Sql::percorre(db, Dialecto::sessoesParadas(), {}, [&](const QSqlQuery& q) {
        agora.insert(q.value(0).toString(), q.value(1).toLongLong());
        relogio = q.value(1).toLongLong();
    });
    Vistas& v = vistas();
    QMutexLocker l(&v.trinco);
    QHash<QString, qint64>& antes = v.porAno[anoDe(db)];
    QStringList r;
    for (auto e = agora.begin(); e != agora.end(); ++e) {
        const auto a = antes.constFind(e.key());
        if (a != antes.cend()) {
            e.value() = a.value();
            if (relogio - a.value() >= limite)
                r.append(e.key());
        }
    }
    antes = std::move(agora);
    return r;
}

} // namespace

bool terminaSessoesParadas(const QString& ligacao)
{
    if (!QSqlDatabase::contains(ligacao))
        return false;
    QSqlDatabase db = QSqlDatabase::database(ligacao, false);
    // Asked once the write that met the lock rolled back: never inside a
    // transaction, which that failure left refusing every statement.
    if (!db.isOpen() || !Dialecto::ligacaoServidor(db) || Dialecto::emTransaccao(db))
        return false;
    try {
        const QStringList fim = maduras(db, Dialecto::limiteOciosa());
        return !fim.isEmpty()
               && Sql::inteiro(Sql::valor(db, Dialecto::terminaParadas(), {fim.join(QLatin1Char(','))})) > 0;
    } catch (const ErroBD&) {
        // The locking message the write met says enough.
        return false;
    }
}
