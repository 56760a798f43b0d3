#pragma once

#include <QSqlDatabase>
#include <QString>

// The signatories and the place of issue that the payment-sheet forms print,
// kept in the first configura record and shared by every user of the year.
struct AssinaturasFolha {
    QString responsavel;
    QString assina;
    QString nomeassina;
    QString local;

    // From the first record; empty texts when the table has none. Throws
    // ErroBD when it cannot be read.
    static AssinaturasFolha le(QSqlDatabase& db);

    // Writes the four fields into the first record, adding the record first
    // when the table is empty; no audit row, as for a print preference.
    // Throws ErroBD, with nothing written, when a text is longer than its
    // field or the record cannot be written.
    void grava(QSqlDatabase& db) const;
};
