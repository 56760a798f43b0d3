#pragma once

#include "core/Montante.h"
#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"
#include "requisitions/LinhasRequisicao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The save of a purchase requisition: its header, its item lines, its
// commitment when asked for and the budget allows it, and the audit row, all
// in one transaction. A stored requisition being changed is saved again under
// its number: its old rows go in the same transaction, so that a refused or
// failed save leaves it as it was.
namespace GravacaoRequisicao {

inline const QString MensagemDuplicada = QStringLiteral("Já existe uma Requisição com Este Número !");
inline const QString MensagemAtribuida = QStringLiteral(
    "Esta Requisição já foi atribuida a Facturas de Fornecedores, nas Folhas de Pagamento. Impossivel Alterar!");

// What the window holds of the requisition.
struct Dados {
    QString numero;
    QString data; // "yyyy-mm-dd"; anything else is no date
    QString fornecedor;
    QString para;
    QString impa;
    QString impb;
    Montante valor; // net
    Montante iva;
    Montante total; // with VAT
    QList<LinhasRequisicao::Linha> linhas;
};

// Where the user is sent after a refusal.
enum class Campo { Data, Numero, Fornecedor, Adicionar };

struct Recusa {
    QString mensagem;
    Campo campo = Campo::Data;
};

// The first check the requisition fails, in this order: a real date, of
// the year `ano`, a number, a supplier code, a total other than 0 (a
// negative one passes), a supplier in the file. nullopt when it passes them
// all. Throws ErroBD when the supplier file cannot be read.
std::optional<Recusa> verifica(QSqlDatabase& db, const Dados& d, const QString& ano);

// The commitment the user asked for, its codes checked by the dialog.
struct Cativo {
    QString centroCusto;
    QString rubrica;
    QString observacao;
};

enum class Resultado {
    Gravada,
    Recusada,  // a check failed inside the transaction: `recusa`
    Duplicada, // the number is stored already
    Atribuida, // the requisition being changed was given to invoices meanwhile
};

struct Gravacao {
    Resultado resultado = Resultado::Gravada;
    std::optional<Recusa> recusa;
    bool cativada = false;
    // The budget check's refusal when it no longer let the commitment
    // through here; the requisition is saved without it.
    QString mensagemOrcamento;
};

// Saves the requisition under its number zero-filled to ten digits, the
// checks of verifica() run again inside the transaction. `anterior` is the
// header of the requisition being changed as the window loaded it: unless
// it is still so (else ErroBD::FicheiroBloqueado) and given to no invoice,
// nothing is written; otherwise its lines, header and own commitment row
// make way for the new rows. The commitment is made only for a total above
// 0 that passes the budget check over the whole heading; refused, the
// requisition is saved without it and without its observation. Nothing is
// written unless the answer is Gravada. Throws ErroBD, with nothing
// written, when a row cannot be read or written, and first, with nothing
// read, for a typed text longer than its field (TamanhoCampo::
// ErroCampoPequeno: the number, the supplier, "Para", the two lines below
// it, the commitment's observation).
Gravacao grava(QSqlDatabase& db, const Dados& d, const std::optional<Cativo>& cativo,
               const std::optional<RegistoCarregado>& anterior, const ValoresSessao& sessao);

} // namespace GravacaoRequisicao
