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
VerbaDocumento verificaNoMotor(QSqlDatabase& db, const PedidoVerba& p, const ValoresSessao& s)
{
    const VeredictoOrcamento v = ControlaOrcamento(db, p.rubrica, p.mes, p.valor, p.centroCusto, p.fornecedor, s);
    return {v.continua(), v.mensagem};
}

} // namespace

VerbaDocumento verificaVerba(QSqlDatabase& db, const PedidoVerba& pedido, const ValoresSessao& sessao)
{
    if (substituta())
        return substituta()(db, pedido, sessao);
    return verificaNoMotor(db, pedido, sessao);
}

void defineVerificacaoVerba(VerificacaoVerba verificacao) { substituta() = std::move(verificacao); }
