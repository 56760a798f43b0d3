#pragma once

#include "tables/RegistosTabelas.h"

#include <QSqlDatabase>

#include <vector>

// Reads the reference tables whole for their listings, in the order they are
// printed; every one throws ErroBD when the table cannot be read.
namespace LeituraTabelas {

// In the order the table stores them.
std::vector<RegistoCodigo> codigosPostais(QSqlDatabase& db);

// In code order, as the code index holds them (letter case aside).
std::vector<RegistoBanco> bancos(QSqlDatabase& db);
std::vector<RegistoCodigo> familias(QSqlDatabase& db);
std::vector<RegistoSituacao> situacoes(QSqlDatabase& db);
std::vector<RegistoCentroCusto> centrosCusto(QSqlDatabase& db);
std::vector<RegistoCambio> cambios(QSqlDatabase& db);
std::vector<RegistoTipoMov> tiposMov(QSqlDatabase& db);
// The code and the name; nothing else of a user is read.
std::vector<RegistoCodigo> utilizadores(QSqlDatabase& db);

// Islands by code; municipalities by island, then code; parishes by island,
// municipality, then code. The names of island and municipality are those of
// the first row (in stored order) with the codes.
std::vector<RegistoCodigo> ilhas(QSqlDatabase& db);
std::vector<RegistoLocalidade> concelhos(QSqlDatabase& db);
std::vector<RegistoLocalidade> freguesias(QSqlDatabase& db);

// The word a movement type's sign prints: "Soma" for "+", "Subtrai" for "-",
// exactly; "" for anything else.
QString palavraSinal(const QString& afectafor);
// The word of a supplier situation's blocked flag.
QString palavraBloqueado(bool bloqueado);

} // namespace LeituraTabelas
