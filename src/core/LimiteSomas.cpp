#include "core/LimiteSomas.h"

#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

namespace LimiteSomas {

// Each check is one sum of the magnitudes: SUM and abs fail with an overflow
// (ErroBD::Transbordo) beyond 64 bits; a value that is no integer reaches the
// reader's own error, not this one.

namespace {

    const QString& rubricaSql()
    {
        static const QString sql =
            QStringLiteral("SELECT SUM(v) FROM (SELECT abs(valor) AS v FROM movplano WHERE conta = ? "
                           "UNION ALL SELECT abs(valor) FROM movfor WHERE rubrica = ? "
                           "UNION ALL SELECT abs(descv) FROM movfor WHERE rubrica = ?) AS partes");
        return sql;
    }

    const QString& folhaSql()
    {
        static const QString sql =
            QStringLiteral("SELECT SUM(v) FROM (SELECT abs(valor) AS v FROM movfolha WHERE numfolha = ? "
                           "UNION ALL SELECT abs(descv) FROM movfolha WHERE numfolha = ?) AS partes");
        return sql;
    }

} // namespace

void verificaRubrica(QSqlDatabase& db, const QString& rubrica)
{
    const QString codigo = rubrica.trimmed();
    Sql::valor(db, rubricaSql(), {codigo, codigo, codigo});
}

void verificaFolha(QSqlDatabase& db, const QString& numfolha)
{
    const QString numero = numfolha.trimmed();
    Sql::valor(db, folhaSql(), {numero, numero});
}

void verificaRubrica(LeiturasJuntas& juntas, const QString& rubrica)
{
    const QString codigo = rubrica.trimmed();
    juntas.junta(rubricaSql(), {codigo, codigo, codigo});
}

void verificaFolha(LeiturasJuntas& juntas, const QString& numfolha)
{
    const QString numero = numfolha.trimmed();
    juntas.junta(folhaSql(), {numero, numero});
}

} // namespace LimiteSomas
