/*
 * Deletes a transport requisition and its commitment rows in one transaction, after two checks
 * made inside it: the row still reads as the list showed it, and no invoice link names its number.
 * Both checks come before the first DELETE, and a refusal leaves without reaching the commit.
 */
#include "requisitions/ReqTransEliminacao.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "requisitions/ReqTrans.h"
#include "requisitions/ReqTransCativo.h"

namespace ReqTransEliminacao {

QString elimina(QSqlDatabase& db, const Listada& listada)
{
    Transacao t(db);
    // Stays false when no row has that Record any more, so a requisition deleted meanwhile is
    // refused like a changed one.
    bool comoListada = false;
    Sql::percorre(db, QStringLiteral("SELECT Numero, C, Data FROM ReqTrans WHERE Record = ?"), {listada.record},
                  [&](const QSqlQuery& q) {
                      comoListada = Sql::texto(q.value(0)) == listada.numero && Sql::texto(q.value(1)) == listada.c
                                    && Sql::texto(q.value(2)) == listada.data;
                  });
    if (!comoListada)
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("ReqTrans"));
    if (const auto l = ReqTransCativo::primeiraLigacao(db, listada.numero))
        return QStringLiteral("Não Pode Eliminar esta Requisição, porque  já está atribuida parcialmente à Factura de "
                              "Fornecedor Nº ")
               + l->facttipo + QStringLiteral(" - ") + l->facnum + QStringLiteral("\nna Folha de Pagamentos Nº ")
               + l->folhanum;
    Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE tipo = 'RE' AND numero = ?"),
                 {ReqTrans::numeroCativo(listada.numero)});
    Sql::executa(db, QStringLiteral("DELETE FROM ReqTrans WHERE Record = ?"), {listada.record});
    t.commit();
    return {};
}

} // namespace ReqTransEliminacao
