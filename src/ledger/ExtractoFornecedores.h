#pragma once

#include "ledger/ContasFornecedores.h"

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The supplier account statement: for each chosen supplier with at least one
// natureza "F" row, in code order, what it was billed and paid before the
// period, then the rows of the period with the running figures. A row dated
// after the end counts nowhere. Every read throws ErroBD on failure.
namespace ExtractoFornecedores {

struct Movimento {
    QString data; // as stored
    QString tipo;
    QString numero;
    std::optional<Montante> valor; // with its sign; none when the row holds no amount
    bool pago = false;
    // A paid row's payment sheet: the first sheet line of its supplier, type
    // and number; none when it has no line.
    std::optional<QString> folha;
    QString dataFolha;
    Montante saldo; // billed less paid, after this row
};

struct Conta {
    // The supplier's record.
    QString codigo;
    QString nome;
    QString morada;
    QString local;
    QString centroCusto;
    QString situacao;
    QString familia;
    // Before the period.
    Montante facturadoAnterior;
    Montante pagoAnterior;
    std::vector<Movimento> movimentos;
    // After the last row.
    Montante facturado;
    Montante pago;
};

struct Resultado {
    bool semFornecedores = true; // no supplier matched the criteria
    std::vector<Conta> contas;   // only suppliers with rows
};

Resultado calcula(QSqlDatabase& db, const ContasFornecedores::Criterios& criterios);

} // namespace ExtractoFornecedores
