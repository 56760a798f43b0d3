#pragma once

#include <QSqlDatabase>
#include <QString>

// A trigger that refuses every write of a kind ("INSERT", "UPDATE" or
// "DELETE") to the table while the condition holds, as a full disk would:
// the statement fails and the caller's transaction with it. The condition is
// one text for both engines, on NEW (OLD for a delete): "NEW.tipo = 'R'",
// "1 = 1".
void falhaEscrita(QSqlDatabase& db, const QString& tabela, const QString& quando,
                  const QString& condicao = QStringLiteral("1 = 1"));
