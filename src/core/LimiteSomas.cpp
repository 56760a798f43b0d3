#include "core/LimiteSomas.h"

#include "core/Sql.h"

namespace LimiteSomas {

// Each check is one sum of the magnitudes: SUM and abs fail with an overflow
// (ErroBD::Transbordo) beyond 64 bits; a value that is no integer reaches the
// reader's own error, not this one.

void verificaRubrica(QSqlDatabase& db, const QString& rubrica)
{
    const QString codigo = rubrica.trimmed();
    Sql::valor(db,
               QStringLiteral("SELECT SUM(v) FROM (SELECT abs(valor) AS v FROM movplano WHERE conta = ? "
                              "UNION ALL SELECT abs(valor) FROM movfor WHERE rubrica = ? "
                              "UNION ALL SELECT abs(descv) FROM movfor WHERE rubrica = ?) AS partes"),
               {codigo, codigo, codigo});
}

void verificaFolha(QSqlDatabase& db, const QString& numfolha)
{
    const QString numero = numfolha.trimmed();
    Sql::valor(db,
               QStringLiteral("SELECT SUM(v) FROM (SELECT abs(valor) AS v FROM movfolha WHERE numfolha = ? "
                              "UNION ALL SELECT abs(descv) FROM movfolha WHERE numfolha = ?) AS partes"),
               {numero, numero});
}

} // namespace LimiteSomas
