/*
 * Takes a document off its payment sheet in one transaction: retira first makes every check and
 * read, then writes. A link stops it with a result the window can explain through mensagemLigado,
 * while a missing document or a processed sheet throws. Both ways leave before the commit, so the
 * transaction guard drops the work. A document that is on no sheet still has its situacao reset.
 */
#include "sheets/RemocaoDocumento.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"

namespace RemocaoDocumento {

namespace {

// The engine's "no current record": the document row the line names is gone.
constexpr int SemRegistoActual = 3021;

} // namespace

QString mensagemLigado()
{
    return QStringLiteral("Existem Ligações para este Documento !\n"
                          "Por Favor Elimine primeiro as Ligações e só depois o Documento de Fornecedor");
}

Resultado retira(QSqlDatabase& db, const QString& fornecedor, const QString& tipo, const QString& numero)
{
    Transacao transacao(db);
    // Asked first, before anything is read for the change, so a linked document is refused even if
    // its movfor row is gone.
    if (Sql::existe(db,
                    QStringLiteral("SELECT 1 FROM ligacao WHERE fornecedor = ? AND facttipo = ? AND facnum = ? LIMIT 1"),
                    {fornecedor, tipo, numero}))
        return Resultado::Ligado;

    QSqlQuery d = Sql::executa(db,
                               QStringLiteral("SELECT record, CativoAutomatico FROM movfor "
                                              "WHERE tipo = ? AND numero = ? AND fornecedor = ? "
                                              "ORDER BY record LIMIT 1"),
                               {tipo, numero, fornecedor});
    if (!d.next())
        throw ErroBD(SemRegistoActual, QStringLiteral("Nenhum registo actual."));
    const qint64 registo = d.value(0).toLongLong();
    // Decides the state the document goes back to: 1 gives "C", any other value "A".
    const bool cativo = Sql::inteiro(d.value(1)) == 1;
    d.finish();

    // Only the earliest line of the document is taken; if it stands on several lines, the others
    // remain.
    QSqlQuery l = Sql::executa(db,
                               QStringLiteral("SELECT rowid, conta, numfolha, aberto FROM movfolha "
                                              "WHERE fornecedor = ? AND tipfact = ? AND numfact = ? "
                                              "ORDER BY fornecedor, tipfact, numfact, rowid LIMIT 1"),
                               {fornecedor, tipo, numero});
    const bool temLinha = l.next();
    const qint64 linha = temLinha ? l.value(0).toLongLong() : 0;
    // Copied out of the query because finish() below discards its row, and kept as QVariant so
    // that the later comparisons use the values as stored.
    const QVariant conta = temLinha ? l.value(1) : QVariant();
    const QVariant numfolha = temLinha ? l.value(2) : QVariant();
    // The window offers removal only on an open sheet; another station may
    // have processed it since, and a processed sheet never loses a line.
    if (temLinha && Sql::texto(l.value(3)) == u"N")
        throw ErroBD(ErroBD::FicheiroBloqueado,
                     QStringLiteral("A folha foi processada noutro posto depois de lida."));
    l.finish();

    Sql::executa(db, QStringLiteral("UPDATE movfor SET situacao = ? WHERE record = ?"),
                 {cativo ? QStringLiteral("C") : QStringLiteral("A"), registo});
    if (temLinha) {
        // Counted before the line is deleted, so 1 means this line is the last one. With two lines
        // of the same heading and supplier the first removal counts 2 and keeps the observations;
        // the second counts 1 and deletes them. A Null conta or numfolha equals nothing in SQL, so
        // the count is 0 and folhaobs is left alone.
        const qint64 mesmas = Sql::valor(db,
                                         QStringLiteral("SELECT count(*) FROM movfolha "
                                                        "WHERE conta = ? AND fornecedor = ? AND numfolha = ?"),
                                         {conta, fornecedor, numfolha})
                                  .toLongLong();
        if (mesmas == 1)
            Sql::executa(db,
                         QStringLiteral("DELETE FROM folhaobs WHERE rubrica = ? AND fornecedor = ? AND numfolha = ?"),
                         {conta, fornecedor, numfolha});
        Sql::executa(db, QStringLiteral("DELETE FROM movfolha WHERE rowid = ?"), {linha});
    }
    transacao.commit();
    return Resultado::Retirado;
}

} // namespace RemocaoDocumento
