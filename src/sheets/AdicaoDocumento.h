#pragma once

#include "core/Montante.h"
#include "core/RegistoCarregado.h"
#include "core/ValoresSessao.h"
#include "sheets/FolhaPagamento.h"
#include "sheets/VerbaDocumento.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A waiting supplier document (or a manual commitment holding budget) put
// into a payment sheet: the document turns "T" with the sheet's number and
// date and the sheet gains one line. A sheet has no record of its own: its
// first line creates it. First verifica() runs the checks on the sheet and
// the document and loads the document; the caller then asks the budget check
// (verificaVerba()) and, when it may go on, grava() writes, in one
// transaction that asks the budget check again.
class AdicaoDocumento {
public:
    // The sheet on show and the document chosen.
    struct Pedido {
        QString numeroFolha;     // as the number field holds it (padded)
        QString dataFolha;       // "yyyy-mm-dd"; "" when the date is blank
        int linhasListadas = 0;  // lines of the sheet on show; 0 for a new sheet
        QString fornecedor;
        QString tipo;
        QString numero;
    };

    // Why a document is not added, in the order the checks run.
    enum class Recusa {
        Nenhuma,
        FolhaZero,     // the zero sheet takes no documents
        SemNumero,
        SemData,
        NumeroTomado,  // a new number that another station has meanwhile used
        TextoEspecial, // a sheet with a special text holds one document only
        Eliminado,     // the document is gone
        JaLancado,     // the document is no longer waiting: another sheet took it
        SemVerba       // the budget, asked again inside the write, no longer holds it
    };
    // The message of a refusal.
    static QString mensagem(Recusa recusa);

    // What grava() did.
    struct Resultado {
        Recusa recusa = Recusa::Nenhuma; // NumeroTomado, Eliminado, JaLancado or SemVerba: nothing written
        FolhaPagamento::LinhaDocumento linha; // the new line, its value signed
        QString afecta;
        bool cativoAutomatico = false;  // a manual commitment
        bool temRequisicoes = false;    // the supplier has requisition commitments ("RE")
    };

    // The checks, in their order; the first that fails is recusa(). Throws
    // ErroBD on a failed read.
    static AdicaoDocumento verifica(QSqlDatabase& db, const Pedido& pedido);

    Recusa recusa() const { return recusa_; }
    const QString& nomeFornecedor() const { return nome_; }
    // The document's heading, as loaded ("" before it is loaded).
    QString rubrica() const;
    // What the budget check is asked: the heading, the month of the sheet
    // date, the stored (unsigned) amount, the cost centre and the supplier.
    PedidoVerba pedidoVerba() const;
    // The budget check of pedidoVerba() under the session's values, which
    // grava() keeps to ask it again inside its transaction. Throws ErroBD.
    VerbaDocumento verificaVerba(QSqlDatabase& db, const ValoresSessao& sessao);

    // In one transaction: a new sheet's number must still be free, the
    // document, read again, still as loaded and waiting, with no sheet line,
    // and, once verificaVerba() was asked, the budget must still hold it;
    // then it turns "T" and its line is written. A number taken meanwhile, a
    // document gone or no longer waiting, a budget no longer holding it is
    // refused (Resultado::recusa) with nothing written (a budget only warned
    // about does not refuse); a document otherwise changed since it
    // was loaded throws ErroBD::FicheiroBloqueado. Any failure throws ErroBD
    // and leaves nothing written. Only after a passed verifica().
    Resultado grava(QSqlDatabase& db) const;

private:
    AdicaoDocumento(Pedido pedido) : pedido_(std::move(pedido)) {}

    Pedido pedido_;
    Recusa recusa_ = Recusa::Nenhuma;
    QString nome_;
    std::optional<RegistoCarregado> documento_;
    bool temRequisicoes_ = false;
    std::optional<ValoresSessao> sessaoVerba_; // the session of the budget check asked
};
