#pragma once

#include "documents/DocumentoFornecedor.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct ValoresSessao;

// The posting of a supplier document: one movfor row of nature "F" in
// situation "A" ("Aguarda Processamento") and its audit row, written
// together or not at all. There is no budget check here: the payment sheet
// makes it.
namespace LancamentoDocumento {

// The field a refusal sends the user back to.
enum class Campo {
    Data,
    DataAlternativa,
    Numero,
    Tipo,
    Fornecedor,
    Rubrica,
    CentroCusto,
    Cambio,
    Valor,
    ValorFinal,
    Desconto,
};

struct Recusa {
    QString mensagem;
    Campo campo = Campo::Data;
    bool critico = false; // shown with the critical icon
};

// The first check the document fails, or nullopt: the fields filled in
// order, then the codes found again (type, supplier not blocked, movement
// heading, cost centre, currency) and the kind of a withholding. Throws
// ErroBD when a table cannot be read.
std::optional<Recusa> verifica(QSqlDatabase& db, const DocumentoFornecedor& d, const ValoresSessao& sessao);

// verifica(), then, in one transaction, the row (codes as the field checks
// normalise them, the heading in upper case, the type's sign read again) and
// the audit row "Lançamento Doc Fornecedor :" + type + two blanks + number.
// Returns the refusal, or nullopt once both rows are stored. A failed store
// throws ErroBD and leaves neither row.
// `registo`, when given, takes the new row's record (0 when the connection was
// lost with the commit on its way and the server made it).
std::optional<Recusa> lanca(QSqlDatabase& db, const DocumentoFornecedor& d, const ValoresSessao& sessao,
                            qint64* registo = nullptr);

} // namespace LancamentoDocumento
