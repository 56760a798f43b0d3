#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The description of a supplier family or situation by its exact code, letter
// case aside; nullopt when the table has no such code. Throws ErroBD when the
// table cannot be read.
namespace ConsultaFamiliaSituacao {

std::optional<QString> familia(QSqlDatabase& db, const QString& codigo);
std::optional<QString> situacao(QSqlDatabase& db, const QString& codigo);

} // namespace ConsultaFamiliaSituacao
