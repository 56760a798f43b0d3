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
    QString inicio;
    if (modo == Modo::Leitura) {
        // One snapshot for every statement of the transaction: a file's read
        // transaction holds it from its first read on.
        inicio = noServidor(db_) ? QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                                 : QStringLiteral("BEGIN DEFERRED");
        // A server's connection dropped since the last statement is opened again.
        Ligacao::retoma(db_);
    } else {
        // A write wants the larger page cache from its first row (and a
        // dropped server connection opened again).
        Ligacao::completa(db_);
        // A file takes its single writer's lock up front; a server runs the
        // write serializable, and a conflict with another station's fails it
        // (ErroBD::repetir) rather than let a guard's reading go stale.
        inicio = noServidor(db_) ? QStringLiteral("START TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE")
                                 : QStringLiteral("BEGIN IMMEDIATE");
    }
    try {
        controla(db_, inicio);
    } catch (const ErroBD& e) {
        // Nothing was done in it yet: a session found gone at its first
        // statement is opened again and the transaction begun there.
        if (e.numero() != ErroBD::SemLigacaoServidor)
            throw;
        Ligacao::retoma(db_);
        controla(db_, inicio);
    }
    Ligacao::marcaTransaccao(db_, true);
    activa_ = true;
}

Transacao::~Transacao()
{
    if (activa_) {
        // A connection the server dropped has nothing left to roll back.
        if (db_.isOpen()) {
            QSqlQuery q(db_);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        Ligacao::marcaTransaccao(db_, false);
    }
}

void Transacao::commit()
{
    controla(db_, QStringLiteral("COMMIT"));
    activa_ = false;
    Ligacao::marcaTransaccao(db_, false);
    ++confirmadas;
}
