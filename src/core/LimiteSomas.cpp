#include "core/LimiteSomas.h"

#include "core/Sql.h"

namespace LimiteSomas {

namespace {

    // SUM and abs fail with an overflow (ErroBD::Transbordo)
    // beyond 64 bits; a value that is no integer reaches the reader's own
    // error, not this one. The rows' statement is the program's own text,
    // never a value: its values are bound.
    void verifica(QSqlDatabase& db, const char* partes, const QVariantList& valores)
    {
        Sql::valor(db, QStringLiteral("SELECT SUM(v) FROM (%1) AS partes").arg(QLatin1StringView(partes)), valores);
    }

} // namespace

void verificaRubrica(QSqlDatabase& db, const QString& rubrica)
{
    const QString codigo = rubrica.trimmed();
    verifica(db,
             "SELECT abs(valor) AS v FROM movplano WHERE conta = ? "
             "UNION ALL SELECT abs(valor) FROM movfor WHERE rubrica = ? "
             "UNION ALL SELECT abs(descv) FROM movfor WHERE rubrica = ?",
             {codigo, codigo, codigo});
}

void verificaFolha(QSqlDatabase& db, const QString& numfolha)
{
    const QString numero = numfolha.trimmed();
    verifica(db,
             "SELECT abs(valor) AS v FROM movfolha WHERE numfolha = ? "
             "UNION ALL SELECT abs(descv) FROM movfolha WHERE numfolha = ?",
             {numero, numero});
}

} // namespace LimiteSomas
