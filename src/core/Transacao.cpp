#include "core/Transacao.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

thread_local quint64 confirmadas = 0;

bool noServidor(const QSqlDatabase& db) { return Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL; }

// A server takes no transaction statement as a prepared one.
void controla(QSqlDatabase& db, const QString& sql)
{
    if (!noServidor(db)) {
        Sql::executa(db, sql);
        return;
    }
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroBD::deQSqlError(q.lastError(), db);
}

} // namespace

quint64 transacoesConfirmadas() { return confirmadas; }

Transacao::Transacao(QSqlDatabase& db, Modo modo) : db_(db)
{
    if (modo == Modo::Leitura) {
        // One snapshot for every statement of the transaction: a file's read
        // transaction holds it from its first read on.
        controla(db_, noServidor(db_) ? QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                                      : QStringLiteral("BEGIN DEFERRED"));
        activa_ = true;
        return;
    }
    // A write wants the larger page cache from its first row.
    Ligacao::completa(db_);
    // A file takes its single writer's lock up front; a server runs the
    // write serializable, and a conflict with another station's fails it
    // (ErroBD::repetir) rather than let a guard's reading go stale.
    controla(db_, noServidor(db_) ? QStringLiteral("START TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE")
                                  : QStringLiteral("BEGIN IMMEDIATE"));
    activa_ = true;
}

Transacao::~Transacao()
{
    if (activa_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transacao::commit()
{
    controla(db_, QStringLiteral("COMMIT"));
    activa_ = false;
    ++confirmadas;
}
