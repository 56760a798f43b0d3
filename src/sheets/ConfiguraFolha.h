#pragma once

#include <QSqlDatabase>
#include <QString>

// The texts of the configura record that the payment-sheet forms print, read
// once before a form is drawn.
struct ConfiguraFolha {
    QString responsavel;
    QString local;
    QString tcontrib; // the Treasury's taxpayer number

    // From the first record; empty texts when the table has none or a field
    // is Null. Throws ErroBD when the table cannot be read.
    static ConfiguraFolha le(QSqlDatabase& db);
};
