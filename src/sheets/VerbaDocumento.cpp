/*
 * Answers whether a document fits its heading's budget, either at once on `db` or through a
 * function to call once the joined reads have run. Both forms look first for a replacement check
 * kept in one static slot.
 */
#include "sheets/VerbaDocumento.h"

#include "budget/ControloOrcamento.h"

namespace {

VerificacaoVerba& substituta()
{
    static VerificacaoVerba v;
    return v;
}

// The budget engine's verdict: whether the document may go on, and the one
// message it has for the user.
VerbaDocumento deVeredicto(const VeredictoOrcamento& v) { return {v.continua(), v.mensagem}; }

} // namespace

VerbaDocumento verificaVerba(QSqlDatabase& db, const PedidoVerba& p, const ValoresSessao& sessao)
{
    if (substituta())
        return substituta()(db, p, sessao);
    return deVeredicto(ControlaOrcamento(db, p.rubrica, p.mes, p.valor, p.centroCusto, p.fornecedor, sessao));
}

std::function<VerbaDocumento()> verificaVerba(QSqlDatabase& db, LeiturasJuntas& juntas, const PedidoVerba& p,
                                              const ValoresSessao& sessao)
{
    // The request and session are copied because the function outlives this call. `db` is only
    // referenced and the slot is read again at the call, so both must still hold then.
    if (substituta())
        return [&db, p, sessao] { return substituta()(db, p, sessao); };
    auto veredicto = ControlaOrcamento(juntas, p.rubrica, p.mes, p.valor, p.centroCusto, p.fornecedor, sessao);
    return [veredicto = std::move(veredicto)] { return deVeredicto(veredicto()); };
}

void defineVerificacaoVerba(VerificacaoVerba verificacao) { substituta() = std::move(verificacao); }
