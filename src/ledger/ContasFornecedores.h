#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// What the supplier trial balance and the supplier statement share: the
// suppliers chosen by the codes of their own record, and the period of their
// natureza "F" rows. A row's amount counts with sign +1 for afecta "+", -1
// for "-" and 0 for anything else; it is paid when its situacao is exactly
// "P". Dates are compared as stored text; a row without a date counts
// nowhere.
namespace ContasFornecedores {

struct Criterios {
    // A criterion without a value takes every supplier; one with a value,
    // even an empty one, only suppliers whose record holds exactly it.
    std::optional<QString> fornecedor;
    std::optional<QString> situacao;
    std::optional<QString> centroCusto;
    std::optional<QString> familia;
    // "yyyy-mm-dd"; an empty date leaves that side of the period open.
    QString dataInicial;
    QString dataFinal;
};

// The conditions on the supplier table aliased "f", in the order supplier,
// situation, cost centre, family; their values are appended to `valores`.
// Throws ErroBD when a date of the period is neither empty nor a real day.
QString condicoes(const Criterios& criterios, QVariantList& valores);

inline bool pago(const QString& situacao) { return situacao == u"P"; }

} // namespace ContasFornecedores
