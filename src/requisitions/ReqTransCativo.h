#pragma once

#include "core/Montante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// The commitment of a transport requisition and its links to invoices, by
// the requisition's number as stored: its movfor rows of tipo "RE" and numero
// "T" + the number, and the ligacao rows whose reqnum is that. Everything
// only reads and throws ErroBD when a table cannot be read.
namespace ReqTransCativo {

// One commitment row.
struct Linha {
    qint64 record = 0;
    QString fornecedor;
    QString rubrica;
    QString centroCusto;
    Montante valor;
};

// The commitment rows, in the order they were written.
QList<Linha> linhas(QSqlDatabase& db, const QString& numero);

// Whether the number has a commitment row of that supplier.
bool existe(QSqlDatabase& db, const QString& numero, const QString& fornecedor);
// The same read joined to a save's others: `existe` holds the answer once
// they have run.
void existe(LeiturasJuntas& juntas, const QString& numero, const QString& fornecedor, bool& existe);

// The first link of the number (its reqnum index's order).
struct Ligacao {
    QString facttipo;
    QString facnum;
    QString folhanum;
};
std::optional<Ligacao> primeiraLigacao(QSqlDatabase& db, const QString& numero);

} // namespace ReqTransCativo
