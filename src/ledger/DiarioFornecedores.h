#pragma once

#include "core/Montante.h"
#include "core/OrdemLinhas.h"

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

// The codes the rows share (a date, a supplier, a type...), each named by
// its place in the result's texts.
using Textos = OrdemLinhas::Codigos;
using Codigo = Textos::Codigo;

struct Movimento {
    // As stored, each named by the result's texts.
    Codigo data = 0;
    Codigo fornecedor = 0;
    Codigo tipo = 0;
    Codigo centroCusto = 0;
    Codigo rubrica = 0;
    Codigo situacao = 0;
    QString numero;
    // With its sign: negative when afecta is "-", positive for any other
    // value; none when the row holds no amount.
    std::optional<Montante> valor;
};

// A row by heading: also the supplier's name ("" when the file has none) and
// the trimmed remarks, the second after ";" when it is not blank. A row by
// date holds neither: a year's rows by date are held by the hundred thousand.
struct MovimentoRubrica : Movimento {
    QString nome;
    QString observacoes;
};

// The rows in the period, and whether the selection found any row at all
// (in the period or not): a selection with none prints nothing.
struct Resultado {
    bool semRegistos = true;
    std::vector<Movimento> movimentos;
    Textos textos;
    const QString& texto(Codigo c) const { return textos[c]; }
};

// By date, type and supplier, then in stored order.
Resultado porData(QSqlDatabase& db, const Criterios& criterios);

// The rows in the period of one heading, with their sum.
struct Rubrica {
    QString rubrica;
    std::vector<MovimentoRubrica> movimentos;
    Montante subtotal;
};

struct ResultadoRubricas {
    bool semRegistos = true;
    std::vector<Rubrica> rubricas; // only headings with a row in the period
    Textos textos;
    const QString& texto(Codigo c) const { return textos[c]; }
};

// By heading, then as by date, with names and remarks.
ResultadoRubricas porRubrica(QSqlDatabase& db, const Criterios& criterios);

} // namespace DiarioFornecedores
