#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The name of the supplier with that code ("" for a supplier without one);
// nullopt when no supplier has the code. Throws ErroBD on a failed read.
std::optional<QString> nomeFornecedor(QSqlDatabase& db, const QString& codigo);
