#include "core/Transacao.h"

#include "core/Sql.h"

#include <QSqlQuery>

Transacao::Transacao(QSqlDatabase& db) : db_(db)
{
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
