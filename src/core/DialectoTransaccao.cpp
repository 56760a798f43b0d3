#include "core/Dialecto.h"

QString Dialecto::inicioTransaccao(bool escrita) const
{
    if (motor_ == Motor::SQLite)
        return escrita ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED");
    return escrita ? inicioEscritaServidor().join(QStringLiteral("; "))
                   : QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

QStringList Dialecto::inicioEscritaServidor()
{
    return {QStringLiteral("START TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE"),
            QStringLiteral("SELECT pg_current_xact_id()")};
}

QString Dialecto::desfechoTransaccao() { return QStringLiteral("SELECT pg_xact_status(CAST(? AS xid8))"); }

QString Dialecto::terminaProcesso()
{
    return QStringLiteral("SELECT pg_terminate_backend(pid, 1000) FROM pg_stat_activity WHERE pid = ?");
}
