#pragma once

#include "budget/LancamentoOrcamento.h"
#include "core/Montante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// One line of a split.
struct LinhaReparticao {
    QString centro;    // trimmed, in capitals
    QString descricao; // the cost centre's description, first 23 characters
    Montante valor;
};

// The line as the split list shows it in a fixed-pitch font: the code in 5,
// the description in 23 and the amount with 2 decimals right-aligned in 17,
// one blank between them.
QString textoLinha(const LinhaReparticao& linha);

// The split of one entry's amount over cost centres, kept until it is
// validated: the lines, their running total and the remainder.
class ReparticaoOrcamento {
public:
    ReparticaoOrcamento() = default;
    explicit ReparticaoOrcamento(Montante total) : total_(total) {}

    Montante total() const { return total_; }
    Montante lancado() const { return lancado_; }
    Montante saldo() const { return total_ - lancado_; }
    bool completa() const { return lancado_ == total_; }
    const QList<LinhaReparticao>& linhas() const { return linhas_; }

    // Adds a line after its checks, in their order: a code, an amount other
    // than 0, a running total not above the entry's amount, a cost centre not
    // in the split yet and found in the table. Throws ErroBD when it cannot read.
    std::optional<LancamentoOrcamento::Recusa> adiciona(QSqlDatabase& db, const QString& centro, Montante valor);
    // Removes the line at the position (nothing outside the list).
    void remove(int posicao);

private:
    Montante total_;
    Montante lancado_;
    QList<LinhaReparticao> linhas_;
};
