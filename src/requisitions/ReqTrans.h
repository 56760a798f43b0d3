#pragma once

#include "core/Montante.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <utility>

// A staff transport requisition: its ReqTrans row, the lettered lines of the
// transport form. The number is text of at most ten characters: a proposal
// has five digits, a number typed by hand is kept as typed. Its commitment
// row (movfor, tipo "RE") and its links to invoices (ligacao.reqnum) carry
// "T" followed by it.
struct ReqTrans {
    QString numero;
    QString c; // the supplier's name as shown when saved
    QString d;
    QString dde;
    QString dpara;
    QString e;
    QString f;
    QString fpela;
    QString g;
    QString gde;
    QString data; // "yyyy-mm-dd"
    QString h1;
    QString h2;
    QString i;
    QString isao;
    QString ide;
    Montante ival;
    QString fornecedor; // the supplier's code

    bool operator==(const ReqTrans&) const = default;

    // The stored columns and their values, in the table's order, Record aside.
    QList<std::pair<QString, QVariant>> campos() const;

    // The requisition of a row read with its columns (names in any case).
    static ReqTrans de(const QSqlRecord& registo);
    // Those columns as a statement lists them ("Numero, C, ..."): a read
    // names them, so a column the table gains changes nothing it reads.
    static const QString& colunas();

    // The most characters a text column holds (name in any case); 0 for the
    // amount and for a name that is no column.
    static int tamanho(const QString& coluna);

    // The first column whose text is longer than it holds; empty when all fit.
    QString campoExcedido() const;

    // The number of its commitment row and of its links.
    static QString numeroCativo(const QString& numero) { return QStringLiteral("T") + numero; }

    // The number proposed for a new requisition: one more than the highest
    // stored number made only of digits (1 when there is none), left-padded
    // with "0" to five characters; a longer number is not cut. Throws ErroBD
    // when the table cannot be read.
    static QString proposta(QSqlDatabase& db);
};
