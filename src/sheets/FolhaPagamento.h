#pragma once

#include "core/Montante.h"
#include "core/SinalAfecta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the payment-sheet window reads: a sheet with its state and lines, the
// documents still waiting for a sheet and the number proposed for a new one.
// A sheet is the run of movfolha rows sharing one number; its first line
// (lowest rowid) gives its nature, state and date. Null fields read as "" or
// 0. Every read runs on the connection given and throws ErroBD on failure.
namespace FolhaPagamento {

constexpr int TamanhoNumero = 10;

// The sign of a movement (a neutral document adds nothing). Kept for the
// callers that reach it by this name; the rule is sinalAfecta's.
inline int sinal(const QString& afecta) { return sinalAfecta(afecta); }

// One document as the window's lists show it: a supplier document waiting
// for a sheet (a movfor row) or a line of a sheet (a movfolha row).
struct LinhaDocumento {
    QString fornecedor;
    QString nome; // the supplier's name, "" when the supplier is missing
    QString tipo;
    QString numero;
    Montante valor; // signed
    QString data;   // stored form
    QString rubrica;
    QString centroCusto;
    bool ligada = false; // a sheet line with a link to a requisition commitment
    qint64 registo = 0;  // a waiting document's record; 0 where not read

    // The key of a waiting document in its list: type, number and supplier.
    QString chave() const { return tipo + numero + fornecedor; }
};

enum class Estado { Nova, Aberta, Processada };

struct Folha {
    Estado estado = Estado::Nova; // Nova: no line has the number
    QString data;                 // the sheet's date, stored form
    QList<LinhaDocumento> linhas;
    Montante total; // sum of the signed values
};

// The nature of the sheet ("F" suppliers, "O" salaries) by its first line;
// "" when no line has the number.
QString natureza(QSqlDatabase& db, const QString& numero);

// The sheet with that number (trimmed), its lines in the order they were
// written.
Folha le(QSqlDatabase& db, const QString& numero);

// The supplier documents and manual commitments (nature "F") that may go
// into a sheet, newest first: those waiting (neither in an open sheet nor
// processed), an automatic commitment only while it holds budget ("C").
QList<LinhaDocumento> documentosDisponiveis(QSqlDatabase& db);

// The number proposed for a new sheet, without leading zeros: one more than
// the highest all-digit sheet number (salary sheets included). nullopt when
// there is no sheet line at all. Throws ErroBD when the next number would
// not fit the ten characters of a sheet number.
std::optional<QString> propostaNumero(QSqlDatabase& db);

} // namespace FolhaPagamento
