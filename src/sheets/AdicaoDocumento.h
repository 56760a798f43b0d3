#pragma once

#include "core/Montante.h"
#include "core/ValoresSessao.h"
#include "sheets/FolhaPagamento.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A waiting supplier document (or a manual commitment holding budget) put
// into a payment sheet: the document turns "T" with the sheet's number and
// date and the sheet gains one line. A sheet has no record of its own: its
// first line creates it. adiciona() is the window's "Adicionar" whole: the
// checks on the sheet and the document, the budget check and the write, in
// one transaction, which decides.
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
        // What the list of waiting documents showed of it, for which the
        // budget is asked with the checks; nullopt when not known (asked once
        // the document is read: one round trip more).
        struct Listado {
            QString rubrica;
            QString centroCusto;
            Montante valor; // signed, as listed
            // The document's record, when the list read it: the checks then
            // find the row by its record, which on a server marks that row
            // alone as read, not the index page the key falls in, where
            // other stations' new documents go (a needless conflict).
            qint64 registo = 0;
        };
        std::optional<Listado> listado;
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
        SemVerba       // the budget does not hold it
    };
    // The message of a refusal.
    static QString mensagem(Recusa recusa);

    // What adiciona() did.
    struct Resultado {
        Recusa recusa = Recusa::Nenhuma; // anything but Nenhuma: nothing written
        // The budget engine's own word: why it refused (SemVerba), or its
        // warning on a line written; "" when the budget holds the document.
        QString verba;
        FolhaPagamento::LinhaDocumento linha; // the new line, its value signed
        QString afecta;
        bool cativoAutomatico = false;  // a manual commitment
        bool temRequisicoes = false;    // the supplier has requisition commitments ("RE")
    };

    // The number and date checked first, with no round trip; then, in one
    // transaction, on a server in two round trips: the sheet's number still
    // free for a new sheet (or no special text on a sheet with lines), the
    // supplier's name, the document still there and waiting, with no sheet
    // line, and the budget check of what the list showed, all read at once
    // with the transaction's start; judged in that order (the budget asked
    // again, one round trip more, when the document no longer holds the
    // heading, cost centre or amount listed); then the document turned "T",
    // its line written, the sheet's sums checked and the commit, at once. A
    // refusal writes nothing. Any failure throws ErroBD and leaves nothing
    // written.
    static Resultado adiciona(QSqlDatabase& db, const Pedido& pedido, const ValoresSessao& sessao);
};
