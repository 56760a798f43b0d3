#pragma once

#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"

#include <QSqlDatabase>
#include <QString>

// The deletion of a stored purchase requisition.
namespace EliminacaoRequisicao {

enum class Resultado {
    Eliminada,
    Atribuida, // part of its commitment was given to an invoice: `mensagem`
};

struct Eliminacao {
    Resultado resultado = Resultado::Eliminada;
    QString mensagem;
};

// In one transaction, and only while the header is as the window loaded it
// (else ErroBD::FicheiroBloqueado) and no invoice holds a part of its
// commitment: the header, its lines (none is fine), its own commitment row
// whatever amount it holds, and the "E" audit row. Nothing is changed unless
// the answer is Eliminada. Throws ErroBD when a row cannot be read or
// deleted.
Eliminacao elimina(QSqlDatabase& db, const RegistoCarregado& carregada, const ValoresSessao& sessao);

} // namespace EliminacaoRequisicao
