#include "sheets/VerbaDocumento.h"

namespace {

VerificacaoVerba& substituta()
{
    static VerificacaoVerba v;
    return v;
}

// The budget engine's check goes here: its verdict (may go on, and the one
// message it has for the user) for the heading, month, amount, cost centre
// and supplier asked. Until the engine is part of the build every document
// passes.
VerbaDocumento verificaNoMotor(QSqlDatabase&, const PedidoVerba&, const ValoresSessao&) { return {}; }

} // namespace

VerbaDocumento verificaVerba(QSqlDatabase& db, const PedidoVerba& pedido, const ValoresSessao& sessao)
{
    if (substituta())
        return substituta()(db, pedido, sessao);
    return verificaNoMotor(db, pedido, sessao);
}

void defineVerificacaoVerba(VerificacaoVerba verificacao) { substituta() = std::move(verificacao); }
