#pragma once

#include "core/RegistoCodigo.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The code and description of every row of a reference table, in code order
// (letter case aside): the entries of a list that stores the code and shows
// the description. The table name is the program's own. Throws ErroBD when the
// table cannot be read.
std::vector<RegistoCodigo> listaCodigos(QSqlDatabase& db, const QString& tabela);
