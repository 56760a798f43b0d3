#include "core/Transacao.h"

#include "core/Ligacao.h"
#include "core/Sql.h"

#include <QSqlQuery>

Transacao::Transacao(QSqlDatabase& db) : db_(db)
{
    // A write wants the larger page cache from its first row.
    Ligacao::completa(db_);
    Sql::executa(db_, QStringLiteral("BEGIN IMMEDIATE"));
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
    Sql::executa(db_, QStringLiteral("COMMIT"));
    activa_ = false;
}
