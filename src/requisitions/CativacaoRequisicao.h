#pragma once

#include "core/ValoresSessao.h"
#include "requisitions/CativoRequisicao.h"

#include <QSqlDatabase>
#include <QString>

// The commitment of a stored requisition: its commitment row and its mark in
// movreq (geroutipo "RE", gerounumero its number), written together.
namespace CativacaoRequisicao {

enum class Resultado {
    Cativada,
    Inexistente, // the requisition is no longer stored
    JaCativada,  // committed meanwhile, at another station
    SemVerba,    // an amount of 0 or less, or a budget that no longer holds it
};

struct Cativacao {
    Resultado resultado = Resultado::Cativada;
    // The budget check's refusal when it failed here; its warnings were told
    // when the user asked.
    QString mensagemOrcamento;
};

// In one transaction, and only while the requisition `c.numero` is stored,
// uncommitted and of total `c.valor` as the window showed it (to 2 decimals;
// otherwise ErroBD::FicheiroBloqueado): an amount above 0 goes through the
// budget check again, for the heading and cost centre in the month of the
// date, and then the row is added and the requisition marked. Nothing is
// written unless the answer is Cativada. Throws ErroBD as
// CativoRequisicao::adiciona does, and when a table cannot be read.
Cativacao cativa(QSqlDatabase& db, const CativoRequisicao::Cativo& c, const ValoresSessao& sessao);

} // namespace CativacaoRequisicao
