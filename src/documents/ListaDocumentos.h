#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The list of the supplier documents window: which movfor rows it shows and
// in what order. Values are bound, never joined into the statement.
namespace ListaDocumentos {

// The columns of both statements, in this order: the grid's fourteen, then
// what the details and the deletion read.
enum Coluna {
    Afecta,
    Fornecedor,
    Tipo,
    Numero,
    Data,
    Observa1,
    Situacao,
    Valor,
    DataFolha,
    FolhaNum,
    CentroCusto,
    Rubrica,
    Descc,
    Descv,
    Record,
    Observa2,
    NumeroColunas
};

// The criteria of a filter: a code is given when its box is checked, even
// empty (an empty code is a condition like any other and finds no row that
// has one).
struct Filtro {
    std::optional<QString> tipo;
    std::optional<QString> centroCusto;
    std::optional<QString> fornecedor;
    std::optional<QString> rubrica;
    bool processados = false; // situation "P" only
};

struct Consulta {
    QString sql;
    QVariantList valores;

    bool operator==(const Consulta&) const = default;
};

// Every row but requisition commitments ("RE") and salary postings ("OR"),
// oldest first.
Consulta todos();

// The rows the filter asks for, newest first. Without a type "RE" and "OR"
// stay out; a type given lists that type alone, whichever it is.
Consulta filtrada(const Filtro& filtro);

} // namespace ListaDocumentos
