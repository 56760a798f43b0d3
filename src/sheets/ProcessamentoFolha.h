#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct ValoresSessao;

// Closing a supplier payment sheet and reopening it. Processing turns every
// line of the sheet "N" and every document it carries "P" (spent, for the
// budget engine); the undo turns the lines "S" and the documents back to "T",
// or "C" for a manual commitment. Both write each document's folhanum and
// datafolha again and one audit row, all in one transaction.
namespace ProcessamentoFolha {

enum class Operacao { Processa, Desfaz };

// Why processing may not start: the sheet date outside the open year, or the
// zero sheet. The message, or nullopt when it may go on. The undo has no
// such checks.
std::optional<QString> recusa(const QString& numero, const QString& dataFolha, int anoAberto);

// The question asked before each operation, and its title.
QString pergunta(Operacao operacao);
QString tituloPergunta(Operacao operacao);

struct Resultado {
    enum class Estado {
        Feito,
        SemLinhas,        // no line has the number: nothing written
        DocumentoEmFalta, // a line's document is gone: everything rolled back
        Bloqueada         // processed already, or not processed for the undo
                          // (another station did it first): nothing written
    };
    Estado estado = Estado::Feito;
    QString tipfact; // the line whose document is gone, as stored
    QString numfact;

    // The message of a refusal, "" when done.
    QString mensagem() const;
};

// Runs the operation on the sheet `numero` (as the number field holds it,
// written so into the documents and the audit row), line by line in the order
// the lines were written. The sheet's state (its first line's aberto, as the
// window judges it) is read inside the transaction: only an open sheet is
// processed, only a processed one undone. Any database failure throws ErroBD
// with nothing written.
Resultado executa(QSqlDatabase& db, const QString& numero, Operacao operacao, const ValoresSessao& sessao);

} // namespace ProcessamentoFolha
