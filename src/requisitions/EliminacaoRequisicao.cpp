/*
 * Deletes a requisition with its commitment and lines, and records the deletion, in one
 * transaction. The checks come first, inside that transaction, so that what they find still holds
 * when the rows go.
 */
#include "requisitions/EliminacaoRequisicao.h"

#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "requisitions/AtribuicaoRequisicao.h"
#include "requisitions/CativoProprio.h"

namespace EliminacaoRequisicao {

Eliminacao elimina(QSqlDatabase& db, const RegistoCarregado& carregada, const ValoresSessao& sessao)
{
    const QString numero = Sql::texto(carregada.valor(QStringLiteral("Numero")));
    Transacao t(db);
    carregada.confirma(db);
    if (const auto a = AtribuicaoRequisicao::primeira(db, numero)) {
        // Leaves before the commit, with nothing deleted yet.
        return {Resultado::Atribuida,
                QStringLiteral("Não Pode Eliminar esta Requisição, porque  já está atribuida parcialmente à Factura "
                               "de Fornecedor Nº ")
                    + a->facttipo + QStringLiteral(" - ") + a->facnum + u'\n'
                    + QStringLiteral("na Folha de Pagamentos Nº ") + a->folhanum};
    }
    // Must come before the movreq row goes: the commitment counts as the requisition's own only
    // while the header carries its mark.
    CativoProprio::elimina(db, numero, sessao.ano);
    Sql::executa(db, QStringLiteral("DELETE FROM linreq WHERE Numero = ?"), {numero});
    Sql::executa(db, QStringLiteral("DELETE FROM movreq WHERE Numero = ?"), {numero});
    RegistaHistory(db, QStringLiteral("Requisição Nº ") + numero, QStringLiteral("E"), sessao);
    t.commit();
    return {};
}

} // namespace EliminacaoRequisicao
