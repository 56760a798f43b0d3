#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The budget movement day book: the movplano rows of a period in date
// order, of one heading or all, one cost centre or all, one kind or all.
namespace DiarioOrcamento {

struct Criterios {
    // One whole code each, compared trimmed and without case; a row without
    // one matches no code. None: every heading, every cost centre.
    std::optional<QString> rubrica;
    std::optional<QString> centroCusto;
    // "T" every kind, else a TipoMovPlano ("R" takes restitutions too).
    QString tipo = QStringLiteral("T");
    // "yyyy-mm-dd", both included; a bound that is no day takes no row.
    QString dataInicial;
    QString dataFinal;
};

struct Movimento {
    QString data; // as stored
    QString conta;
    QString centroCusto;
    // "Inicial", "Reforço", "Reposição" or "Anulação"; "" for another kind.
    QString tipo;
    // Cuts negated; a row without an amount counts 0.
    Montante valor;
    QString observacoes; // as stored; "" when only blanks
};

// By date, then in the order the rows were written. Throws ErroBD when the
// rows cannot be read.
std::vector<Movimento> movimentos(QSqlDatabase& db, const Criterios& criterios);

} // namespace DiarioOrcamento
