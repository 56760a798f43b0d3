/*
 * Works out what a document still has open to links, and takes a link back. The undo runs in one
 * transaction: it reads the link again by rowid, compares it with what the user saw, credits the
 * commitment in movfor or writes its row again, and deletes the link last.
 */
#include "sheets/LigacoesFolha.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"

namespace LigacoesFolha {

std::optional<Montante> saldo(QSqlDatabase& db, const QString& fornecedor, const QString& tipo,
                              const QString& numero)
{
    // Both outer coalesce calls matter: a Null valor counts as 0, and SUM over no links gives
    // Null, which would make the whole balance Null. A document of 100 with links of 30 and 20
    // gives 50.
    QSqlQuery q = Sql::executa(
        db,
        QStringLiteral("SELECT coalesce(m.valor, 0) - coalesce((SELECT SUM(l.valoratrib) FROM ligacao l "
                       "WHERE l.fornecedor = ? AND l.facttipo = ? AND l.facnum = ?), 0) "
                       "FROM movfor m WHERE m.tipo = ? AND m.numero = ? AND m.fornecedor = ? "
                       "ORDER BY m.record LIMIT 1"),
        {fornecedor, tipo, numero, tipo, numero, fornecedor});
    // No row means no such document in movfor; a fully linked one still returns a row, with 0.
    if (!q.next())
        return std::nullopt;
    return Sql::montante(q.value(0));
}

namespace {

// A link as the table holds it now. The last five fields stay raw QVariants, so a Null among them
// goes back into movfor as a Null when the commitment is written again.
struct LigacaoGuardada {
    QString folhanum;
    QString fornecedor;
    QString reqnum;
    QString facttipo;
    QString facnum;
    Montante valorreq;
    Montante valoratrib;
    QVariant datareq;
    QVariant centrocusto;
    QVariant rubrica;
    QVariant obs1;
    QVariant obs2;

    // Compares the supplier, the two document references and the amounts; a change to the date,
    // codes or observations alone does not count as a conflict.
    bool comoMostrada(const LigacaoMostrada& m) const
    {
        return fornecedor == m.fornecedor && reqnum == m.reqnum && facttipo == m.facttipo && facnum == m.facnum
               && valorreq == m.valorreq && valoratrib == m.valoratrib;
    }
};

std::optional<LigacaoGuardada> le(QSqlDatabase& db, qint64 registo)
{
    QSqlQuery q = Sql::executa(db,
                               QStringLiteral("SELECT folhanum, fornecedor, reqnum, facttipo, facnum, valorreq, "
                                              "valoratrib, datareq, centrocusto, rubrica, obs1, obs2 "
                                              "FROM ligacao WHERE rowid = ?"),
                               {registo});
    if (!q.next())
        return std::nullopt;
    // Aggregate initialisation: the column order of the SELECT must match the field order of the
    // struct.
    return LigacaoGuardada{Sql::texto(q.value(0)),    Sql::texto(q.value(1)),    Sql::texto(q.value(2)),
                           Sql::texto(q.value(3)),    Sql::texto(q.value(4)),    Sql::montante(q.value(5)),
                           Sql::montante(q.value(6)), q.value(7),                q.value(8),
                           q.value(9),                q.value(10),               q.value(11)};
}

} // namespace

Desfeita desfaz(QSqlDatabase& db, const LigacaoMostrada& ligacao, const QString& utilizador)
{
    Transacao transacao(db);
    const std::optional<LigacaoGuardada> l = le(db, ligacao.registo);
    if (!l || !l->comoMostrada(ligacao))
        throw ErroBD(ErroBD::FicheiroBloqueado,
                     QStringLiteral("A ligação foi alterada ou eliminada noutro posto depois de lida."));
    // A valorreq of 50 against a valoratrib of 80 stops here, before the first write; equal
    // amounts go on.
    if (l->valorreq < l->valoratrib)
        return Desfeita::ValorInferior;
    const QVariant cativo = Sql::valor(
        db,
        QStringLiteral(
            "SELECT record FROM movfor WHERE tipo = ? AND numero = ? AND fornecedor = ? ORDER BY record LIMIT 1"),
        {QStringLiteral("RE"), l->reqnum, l->fornecedor});
    // The commitment row still exists: with a valor of 20 and a link of 30 it rises to 50, and a
    // Null valor starts from 0.
    if (cativo.isValid()) {
        Sql::executa(db, QStringLiteral("UPDATE movfor SET valor = coalesce(valor, 0) + ? WHERE record = ?"),
                     {QVariant::fromValue(l->valoratrib), cativo});
    } else {
        // Given whole, the commitment row was deleted: it is written again
        // from what the link kept of it.
        Sql::executa(db,
                     QStringLiteral("INSERT INTO movfor (fornecedor, tipo, numero, data, afecta, natureza, observa1, "
                                    "observa2, situacao, folhanum, datafolha, valor, datalanca, utilizador, "
                                    "centrocusto, rubrica) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {l->fornecedor, QStringLiteral("RE"), l->reqnum, l->datareq, QStringLiteral("N"),
                      QStringLiteral("R"), l->obs1, l->obs2, QStringLiteral("C"), QString(""), QString(""),
                      QVariant::fromValue(l->valoratrib), l->datareq, utilizador, l->centrocusto, l->rubrica});
    }
    Sql::executa(db, QStringLiteral("DELETE FROM ligacao WHERE rowid = ?"), {ligacao.registo});
    transacao.commit();
    return Desfeita::Sim;
}

} // namespace LigacoesFolha
