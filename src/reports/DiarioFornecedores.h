#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The supplier day book: the supplier documents and manual commitments
// (movfor rows of natureza "F") of a selection, in date order or grouped by
// heading. The period is not part of the selection: a row is in it when its
// stored date and both bounds are real "yyyy-mm-dd" days and its date lies
// from the first bound to the second, both included. Every read throws ErroBD
// on failure.
namespace DiarioFornecedores {

// A criterion without a value takes every code; one with a value, even an
// empty one, takes only rows holding exactly that value.
struct Criterios {
    std::optional<QString> fornecedor;
    std::optional<QString> tipo;
    std::optional<QString> situacao;
    std::optional<QString> centroCusto;
    std::optional<QString> rubrica;
    QString dataInicial; // "yyyy-mm-dd"
    QString dataFinal;
};

struct Movimento {
    QString data; // as stored
    QString fornecedor;
    QString tipo;
    QString numero;
    QString centroCusto;
    QString rubrica;
    QString situacao;
    // With its sign: negative when afecta is "-", positive for any other
    // value; none when the row holds no amount.
    std::optional<Montante> valor;
    // Only by heading: the supplier's name ("" when the file has none) and
    // the trimmed remarks, the second after ";" when it is not blank.
    QString nome;
    QString observacoes;
};

// The rows in the period, and whether the selection found any row at all
// (in the period or not): a selection with none prints nothing.
struct Resultado {
    bool semRegistos = true;
    std::vector<Movimento> movimentos;
};

// By date, type and supplier, then in stored order.
Resultado porData(QSqlDatabase& db, const Criterios& criterios);

// The rows in the period of one heading, with their sum.
struct Rubrica {
    QString rubrica;
    std::vector<Movimento> movimentos;
    Montante subtotal;
};

struct ResultadoRubricas {
    bool semRegistos = true;
    std::vector<Rubrica> rubricas; // only headings with a row in the period
};

// By heading, then as by date, with names and remarks.
ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios);

} // namespace DiarioFornecedores
