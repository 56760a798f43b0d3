#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The day book of salary postings: the movfor rows of natureza "O" dated in
// a period, for one heading or all and one cost centre or all, by date and
// then as stored. Read afresh at each call.
namespace DiarioOrdenados {

struct Criterios {
    QString rubrica;     // "" every heading; else the whole code, trimmed, without case
    QString centroCusto; // "" every cost centre; else trimmed, without case
    QString dataInicial; // "yyyy-mm-dd", both included
    QString dataFinal;
};

struct Lancamento {
    QString data; // as stored
    QString rubrica;
    QString centroCusto;
    std::optional<QString> folha; // folhanum as stored; none when Null
    std::optional<Montante> valor; // none when Null
};

// Throws ErroBD when the rows cannot be read.
std::vector<Lancamento> lancamentos(QSqlDatabase& db, const Criterios& criterios);

} // namespace DiarioOrdenados
