/*
 * Runs one fixed SELECT per listing and turns its rows into records, in the order the statement
 * gives them. The listings share leLinhas, which executes the statement, passes each row to a
 * reader function and collects the results. Readers take columns by position, so a SELECT and its
 * reader must change together. Municipalities and parishes get the names of their parents through
 * joins instead of further queries. Two small functions at the end turn values into the words that
 * are printed.
 */
#include "tables/LeituraTabelas.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace LeituraTabelas {

namespace {

    // Every row of a statement through `le`; a failure on the way is an error,
    // never a shorter listing.
    template <class Registo, class Le> std::vector<Registo> leLinhas(QSqlDatabase& db, const QString& sql, Le le)
    {
        QSqlQuery q = Sql::executa(db, sql);
        std::vector<Registo> r;
        while (q.next())
            r.push_back(le(q));
        // next() returns false both after the last row and when fetching a row fails; only
        // lastError tells them apart. Without this test a read broken halfway would pass for a
        // complete table.
        if (q.lastError().isValid())
            throw ErroBD::deQSqlError(q.lastError());
        return r;
    }

    QString texto(const QSqlQuery& q, int i) { return Sql::texto(q.value(i)); }

    // Serves the statements that select exactly a code and then its text, in that order.
    RegistoCodigo codigoETexto(const QSqlQuery& q) { return {texto(q, 0), texto(q, 1)}; }

} // namespace

std::vector<RegistoCodigo> codigosPostais(QSqlDatabase& db)
{
    // The rowid gives the stored order; sorting by Codigo here would change the order of the
    // printed listing.
    return leLinhas<RegistoCodigo>(db, QStringLiteral("SELECT Codigo, DESCRICAO FROM tabpostal ORDER BY rowid"),
                                   codigoETexto);
}

std::vector<RegistoBanco> bancos(QSqlDatabase& db)
{
    return leLinhas<RegistoBanco>(
        db, QStringLiteral("SELECT CODIGO, DESCRICAO, OBSERVA1, OBSERVA2 FROM bancos ORDER BY CODIGO"),
        [](const QSqlQuery& q) {
            return RegistoBanco {texto(q, 0), texto(q, 1), texto(q, 2), texto(q, 3)};
        });
}

std::vector<RegistoCodigo> familias(QSqlDatabase& db)
{
    return leLinhas<RegistoCodigo>(db, QStringLiteral("SELECT CODIGO, DESCRICAO FROM familias ORDER BY CODIGO"),
                                   codigoETexto);
}

std::vector<RegistoSituacao> situacoes(QSqlDatabase& db)
{
    return leLinhas<RegistoSituacao>(
        db, QStringLiteral("SELECT CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ FROM situacoes ORDER BY CODIGO"),
        [](const QSqlQuery& q) {
            // The flag goes through Sql::sim to become a bool, while the other three columns are
            // read as texts.
            return RegistoSituacao {texto(q, 0), texto(q, 1), Sql::sim(q.value(2)), texto(q, 3)};
        });
}

std::vector<RegistoCentroCusto> centrosCusto(QSqlDatabase& db)
{
    return leLinhas<RegistoCentroCusto>(
        db, QStringLiteral("SELECT CODIGO, DESCRICAO, OBSERVA FROM centrocusto ORDER BY CODIGO"),
        [](const QSqlQuery& q) {
            return RegistoCentroCusto {texto(q, 0), texto(q, 1), texto(q, 2)};
        });
}

std::vector<RegistoCambio> cambios(QSqlDatabase& db)
{
    return leLinhas<RegistoCambio>(db, QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR FROM cambios ORDER BY CODIGO"),
                                   [](const QSqlQuery& q) {
                                       // The rate starts as none and is filled only when the
                                       // column converts, so code and description are listed
                                       // either way.
                                       RegistoCambio c {texto(q, 0), texto(q, 1), {}};
                                       const QVariant valor = q.value(2);
                                       // A rate that is not an amount prints nothing, like a Null one.
                                       if (!valor.isNull()) {
                                           // The catch covers the conversion alone: one bad rate
                                           // leaves its own field empty and the listing goes on.
                                           // Errors of the statement itself still leave through
                                           // leLinhas. ConsultaCambio, by contrast, lets the
                                           // conversion error reach its caller.
                                           try {
                                               c.valor = Montante::daBD(valor);
                                           } catch (const ErroBD&) {
                                           }
                                       }
                                       return c;
                                   });
}

std::vector<RegistoTipoMov> tiposMov(QSqlDatabase& db)
{
    return leLinhas<RegistoTipoMov>(db,
                                    QStringLiteral("SELECT CODIGO, DESCRICAO, AFECTAFOR FROM tiposmov ORDER BY CODIGO"),
                                    [](const QSqlQuery& q) {
                                        return RegistoTipoMov {texto(q, 0), texto(q, 1), texto(q, 2)};
                                    });
}

std::vector<RegistoCodigo> utilizadores(QSqlDatabase& db)
{
    return leLinhas<RegistoCodigo>(db, QStringLiteral("SELECT Codigo, Nome FROM utilizadores ORDER BY Codigo"),
                                   codigoETexto);
}

std::vector<RegistoCodigo> ilhas(QSqlDatabase& db)
{
    return leLinhas<RegistoCodigo>(db, QStringLiteral("SELECT Codigo, Descricao FROM Ilhas ORDER BY Codigo"),
                                   codigoETexto);
}

// The names come joined to the rows from one row per code (the first stored),
// so that a long listing makes no lookup per group. A Null code sorts and
// groups as "" (lower() folds as the codes' own comparison does). The unary
// plus keeps a file's planner from probing the code's index once for every
// rowid of the list (30,000 parishes took 25 s): it finds the row by its code
// and then tests the rowid against the list.
std::vector<RegistoLocalidade> concelhos(QSqlDatabase& db)
{
    // The inner SELECT leaves one island row per code: if rowids 1 and 5 both hold code 0001, only
    // rowid 1 is joined, so a municipality is not listed twice. The LEFT JOIN keeps a municipality
    // whose island code has no row; its island name then reads as "".
    return leLinhas<RegistoLocalidade>(
        db,
        QStringLiteral("SELECT c.Ilha, i.Descricao, c.Codigo, c.Descricao FROM Concelhos c "
                       "LEFT JOIN (SELECT Codigo, Descricao FROM Ilhas "
                       "WHERE +rowid IN (SELECT min(rowid) FROM Ilhas GROUP BY Codigo)) i "
                       "ON i.Codigo = c.Ilha "
                       "ORDER BY lower(coalesce(c.Ilha, '')), c.Codigo"),
        [](const QSqlQuery& q) {
            // The two empty values are the municipality code and name, which only a parish fills;
            // a municipality's own code goes in the last pair.
            return RegistoLocalidade {texto(q, 0), texto(q, 1), {}, {}, texto(q, 2), texto(q, 3)};
        });
}

std::vector<RegistoLocalidade> freguesias(QSqlDatabase& db)
{
    // Municipalities are reduced to one row per island and code together, and joined on both,
    // because a municipality code is numbered within its island. Joining on the code alone would
    // give a parish of 0001/0002 the municipalities numbered 0002 of other islands too, and repeat
    // its row for each.
    return leLinhas<RegistoLocalidade>(
        db,
        QStringLiteral("SELECT f.Ilha, i.Descricao, f.Concelho, c.Descricao, f.Codigo, f.Descricao FROM Freguesias f "
                       "LEFT JOIN (SELECT Codigo, Descricao FROM Ilhas "
                       "WHERE +rowid IN (SELECT min(rowid) FROM Ilhas GROUP BY Codigo)) i "
                       "ON i.Codigo = f.Ilha "
                       "LEFT JOIN (SELECT Ilha, Codigo, Descricao FROM Concelhos "
                       "WHERE +rowid IN (SELECT min(rowid) FROM Concelhos GROUP BY Ilha, Codigo)) c "
                       "ON c.Ilha = f.Ilha AND c.Codigo = f.Concelho "
                       "ORDER BY lower(coalesce(f.Ilha, '')), lower(coalesce(f.Concelho, '')), f.Codigo"),
        [](const QSqlQuery& q) {
            // The SELECT lists its six columns in the order of the record's fields: island,
            // municipality, parish, each as code and then name.
            return RegistoLocalidade {texto(q, 0), texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 4), texto(q, 5)};
        });
}

QString palavraSinal(const QString& afectafor)
{
    // The comparison is exact, without trimming: a stored "+ " with a trailing blank prints no
    // word.
    if (afectafor == u"+")
        return QStringLiteral("Soma");
    if (afectafor == u"-")
        return QStringLiteral("Subtrai");
    return {};
}

QString palavraBloqueado(bool bloqueado) { return bloqueado ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace LeituraTabelas
