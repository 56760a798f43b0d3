#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// The name of the supplier with that code ("" for a supplier without one);
// nullopt when no supplier has the code. Throws ErroBD on a failed read.
std::optional<QString> nomeFornecedor(QSqlDatabase& db, const QString& codigo);
// The same read joined to a save's others: `nome` holds the answer once they
// have run.
void nomeFornecedor(LeiturasJuntas& juntas, const QString& codigo, std::optional<QString>& nome);
