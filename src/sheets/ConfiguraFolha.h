#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>

class LeiturasJuntas;

// The texts of the configura record that the payment-sheet forms and the
// supplier receipts print, read once before a form is drawn.
struct ConfiguraFolha {
    QString responsavel;
    QString local;
    QString tcontrib; // the Treasury's taxpayer number
    // The cover's header lines, the entity's taxpayer number, the payment
    // order's text and the footer line.
    std::array<QString, 5> cab;
    QString contribuinte;
    QString descPagRosto;
    QString descRodapeRosto;
    // The receipts' sentences: the supplier's and the Treasury's.
    QString descRecRosto;
    QString descRecTesouRosto;

    // From the first record; empty texts when the table has none or a field
    // is Null. Throws ErroBD when the table cannot be read.
    static ConfiguraFolha le(QSqlDatabase& db);
    // Only the header lines and the place, which a sheet's summaries print,
    // into `destino` (the rest left as it is), read with the other reads
    // joined: on the engine's handle, the summaries being drawn one sheet
    // after another.
    static void juntaCabecalhos(LeiturasJuntas& juntas, ConfiguraFolha& destino);
};
