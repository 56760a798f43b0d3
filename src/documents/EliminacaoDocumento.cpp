/*
 * Decides whether a movfor row may be deleted, and deletes it together with writing its audit row.
 * The row is read by record into a small struct, and one set of rules turns that struct into a
 * refusal or nothing. The plain query runs those rules once, for the user to be told; the deletion
 * runs them a second time inside its transaction, before it touches the row.
 */
#include "documents/EliminacaoDocumento.h"

#include "core/RegistaHistory.h"
#include "core/RegistoCarregado.h"
#include "core/Sql.h"
#include "core/Transacao.h"

namespace EliminacaoDocumento {

namespace {

    struct Documento {
        QString tipo;
        QString numero;
        QString fornecedor;
        QString situacao;
    };

    std::optional<Documento> le(QSqlDatabase& db, qint64 record)
    {
        QSqlQuery q = Sql::executa(
            db, QStringLiteral("SELECT tipo, numero, fornecedor, situacao FROM movfor WHERE record = ?"), {record});
        if (!q.next())
            return std::nullopt;
        return Documento{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2)),
                         Sql::texto(q.value(3))};
    }

    // Takes the optional just as le() gives it, so a vanished row becomes a refusal and d is
    // dereferenced only past the first test.
    std::optional<QString> impede(QSqlDatabase& db, const std::optional<Documento>& d)
    {
        if (!d)
            return QStringLiteral("O Documento Selecionado já não existe.");
        const QString situacao = d->situacao.toUpper();
        if (situacao == u"P")
            return QStringLiteral("Este Documento já está Processado. Impossível Eliminar");
        // Situation T does not block by itself: it only leads to the look-up of a sheet line.
        // Other situations, such as A, pass without that query.
        if (situacao == u"T") {
            // A sheet line that is gone no longer holds it.
            const QVariant folha = Sql::valor(db,
                                              QStringLiteral("SELECT numfolha FROM movfolha WHERE fornecedor = ? AND "
                                                             "tipfact = ? AND numfact = ? "
                                                             "ORDER BY fornecedor, tipfact, numfact LIMIT 1"),
                                              {d->fornecedor, d->tipo, d->numero});
            if (folha.isValid())
                return QStringLiteral("Este Documento já está Inserido na \nFolha de Pagamento N.º ")
                       + Sql::texto(folha) + QStringLiteral("\nImpossível Eliminar ");
        }
        return std::nullopt;
    }

} // namespace

std::optional<QString> impedimento(QSqlDatabase& db, qint64 record) { return impede(db, le(db, record)); }

std::optional<QString> elimina(QSqlDatabase& db, const RegistoCarregado& listado, const ValoresSessao& sessao)
{
    Transacao t(db);
    // Judged again under the write lock: a sheet may have taken the document
    // since the user asked.
    const std::optional<Documento> d = le(db, listado.chave().value(QStringLiteral("record")).toLongLong());
    // Returning here skips the commit, so nothing is deleted or logged. Past this point d holds a
    // row, because impede() refuses an empty one, and the audit text below relies on that.
    if (auto recusa = impede(db, d))
        return recusa;
    listado.elimina(db);
    RegistaHistory(db, QStringLiteral("Eliminar Doc Fornecedor :") + d->tipo + QStringLiteral("  ") + d->numero,
                   QStringLiteral("E"), sessao);
    // The deletion and the audit row become permanent together here; an exception from either
    // leaves before the commit.
    t.commit();
    return std::nullopt;
}

} // namespace EliminacaoDocumento
