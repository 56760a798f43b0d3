#include "core/Dialecto.h"

namespace {

// The cluster and its history: a standby promoted, a server restored from a
// backup or another cluster at the same address answers with another. Read
// from the control file, which any role may.
constexpr char IdentidadeServidor[] = "(SELECT s.system_identifier || '/' || c.timeline_id "
                                      "FROM pg_control_system() s, pg_control_checkpoint() c)";

} // namespace

QString Dialecto::inicioTransaccao(bool escrita, bool identidade) const
{
    if (motor_ == Motor::SQLite)
        return escrita ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED");
    return escrita ? inicioEscritaServidor(identidade).join(QStringLiteral("; "))
                   : QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

QStringList Dialecto::inicioEscritaServidor(bool identidade)
{
    return {QStringLiteral("START TRANSACTION ISOLATION LEVEL SERIALIZABLE, READ WRITE"),
            QStringLiteral("SELECT pg_current_xact_id(), ")
                + (identidade ? QLatin1String(IdentidadeServidor) : QLatin1String("NULL"))};
}

QString Dialecto::desfechoTransaccao()
{
    return QStringLiteral("SELECT CASE WHEN %1 = ? AND NOT pg_is_in_recovery() "
                          "THEN pg_xact_status(CAST(? AS xid8)) END")
        .arg(QLatin1String(IdentidadeServidor));
}

QString Dialecto::terminaProcesso()
{
    return QStringLiteral("SELECT pg_terminate_backend(pid, 1000) FROM pg_stat_activity WHERE pid = ?");
}
