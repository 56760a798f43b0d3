#pragma once

#include "core/Montante.h"
#include "core/ValoresSessao.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class LeiturasJuntas;

// The budget check of a document entering a payment sheet: whether its
// heading still has budget for it at the end of the control period that
// holds the sheet's month. The supplier's own open commitments do not count
// against its document; a cost centre limits the check to that centre's
// budget. Nothing is written: the sheet writes afterwards, in its own
// transaction.
struct PedidoVerba {
    QString rubrica;
    int mes = 0;    // 1 to 12, of the sheet date
    Montante valor; // unsigned, as stored
    QString centroCusto;
    QString fornecedor;
};

struct VerbaDocumento {
    bool continua = true; // the document may go into the sheet
    QString mensagem;     // what the user is told; empty when the budget holds it
};

// Throws ErroBD when the budget cannot be read.
VerbaDocumento verificaVerba(QSqlDatabase& db, const PedidoVerba& pedido, const ValoresSessao& sessao);

// The same check joined to a save's reads and writes (before its writes), in
// their round trip: the function returned gives the verdict once they have
// run. A check put in place by defineVerificacaoVerba runs on `db` instead,
// when the verdict is asked.
std::function<VerbaDocumento()> verificaVerba(QSqlDatabase& db, LeiturasJuntas& juntas, const PedidoVerba& pedido,
                                              const ValoresSessao& sessao);

// Puts a check of the caller's own in place of the budget engine's, in both
// forms (tests);
// an empty function puts the engine back.
using VerificacaoVerba = std::function<VerbaDocumento(QSqlDatabase&, const PedidoVerba&, const ValoresSessao&)>;
void defineVerificacaoVerba(VerificacaoVerba verificacao);
