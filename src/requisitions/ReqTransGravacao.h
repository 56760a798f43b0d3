#pragma once

#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"
#include "requisitions/ReqTrans.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The save of a transport requisition, new or changed, with the commitment
// the user asked for: commitment row, amount of the commitment and the
// requisition row are written in one transaction, all or none, and the
// checks that guard them run again inside it.
namespace ReqTransGravacao {

inline const QString SemNumero = QStringLiteral("Não pode gravar a requisição sem número!");

// What the commitment dialog gave: the heading and cost centre to commit
// against, and the note (its first 50 characters are kept).
struct Compromisso {
    QString centroCusto;
    QString rubrica;
    QString observacao;
};

struct Pedido {
    ReqTrans requisicao{};
    // A change: the row as it was loaded for it; none: a new requisition.
    std::optional<RegistoCarregado> carregado{};
    // A change whose amount was open to the user: the commitment rows of the
    // number take the amount.
    bool valorSegue = false;
    // The commitment asked for, past the window's checks.
    std::optional<Compromisso> compromisso{};
};

enum class Resultado {
    Gravada,
    NumeroExistente, // a new requisition under a number stored meanwhile
    ValorRecusado,   // the budget no longer holds the raised amount of its commitment
};

enum class Cativacao {
    NaoPedida,
    Cativada,
    JaExiste, // the number has a commitment row of the supplier
    SemVerba, // an amount of 0 or less, or a budget that does not hold it
};

struct Gravacao {
    Resultado resultado = Resultado::Gravada;
    Cativacao cativacao = Cativacao::NaoPedida;
    // The budget check's refusal when it refused here.
    QString mensagemOrcamento;
    // The requisition's Record, once saved.
    qint64 record = 0;
};

// Whether a requisition is stored under the number.
bool numeroExiste(QSqlDatabase& db, const QString& numero);

// Saves the requisition. A new one takes its number trimmed, and is refused
// (ErroBD "Não pode gravar a requisição sem número!") without one; a change
// keeps the number loaded. The date must be a real "yyyy-mm-dd" day (ErroBD
// "Data Inválida !") and every text fit its column
// (TamanhoCampo::ErroCampoPequeno). Inside the transaction:
// - a new number already stored refuses the save (NumeroExistente);
// - a change goes on only while the row is as loaded, and a commitment that
//   follows the amount only while no link names the number
//   (ErroBD::FicheiroBloqueado otherwise);
// - the commitment asked for is written unless the supplier has one under
//   the number, the amount is not above 0, or the budget check refuses; the
//   requisition is saved in any of these cases;
// - a commitment that follows a raised amount passes the budget check of
//   its heading and cost centre in the requisition's month, its own row left
//   out, or nothing is written (ValorRecusado).
// Nothing is written unless the answer is Gravada. Throws ErroBD as said,
// as CativoRequisicao::adiciona does, and when a table cannot be read or
// written.
Gravacao grava(QSqlDatabase& db, const Pedido& pedido, const ValoresSessao& sessao);

} // namespace ReqTransGravacao
