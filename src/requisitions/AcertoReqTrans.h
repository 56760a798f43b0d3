#pragma once

#include "core/Montante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The supervisor's repair of transport requisitions: a supplier code for the
// requisitions saved without one, chosen by the name each keeps, carried into
// their commitment rows; and the removal of repeated commitment rows (movfor,
// tipo "RE"). Every function throws ErroBD when a table cannot be read or
// written.
namespace AcertoReqTrans {

// A requisition whose supplier code is Null or blank.
struct SemCodigo {
    qint64 record = 0;
    QString numero;
    QString nome; // the supplier's name as the requisition keeps it (C)
};

// The requisitions without a supplier code, by their stored name in the
// Portuguese order.
QList<SemCodigo> semFornecedor(QSqlDatabase& db);

struct Fornecedor {
    QString codigo;
    QString nome;
};

// The suppliers bearing the name in any letter case (accented capitals
// included); when none does, every supplier, by name.
QList<Fornecedor> fornecedores(QSqlDatabase& db, const QString& nome);

// A code chosen for a listed requisition.
struct Codificacao {
    qint64 record = 0;
    QString numero;
    QString codigo;
};

// In one transaction, all or nothing: each requisition, while it is still
// stored under its number without a code, takes its code, and every
// commitment row of "T" + its number takes it as supplier. A requisition
// given a code meanwhile keeps it, and its commitment rows theirs. Returns
// how many requisitions were coded.
int grava(QSqlDatabase& db, const QList<Codificacao>& codificacoes);

// A commitment row as listed.
struct Movimento {
    qint64 record = 0;
    QString numero;
    QString fornecedor;
    QString data;
    std::optional<Montante> valor; // none: Null
    QString rubrica;
    QString centroCusto;

    bool operator==(const Movimento&) const = default;
};

// Every commitment row of each number that has more than one, by number
// and, within a number, in the order they were written.
QList<Movimento> repetidos(QSqlDatabase& db);

enum class Eliminacao {
    Eliminado,
    Unico, // no other commitment row of its number is left: nothing deleted
};

// Deletes the row, in one transaction, while it is stored as listed
// (ErroBD::FicheiroBloqueado otherwise, nothing deleted) and another
// commitment row of its number remains.
Eliminacao elimina(QSqlDatabase& db, const Movimento& listado);

} // namespace AcertoReqTrans
