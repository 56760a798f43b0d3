#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// A part of a requisition's commitment given to an invoice of a payment
// sheet: a ligacao row naming the requisition. While one exists the
// requisition can be neither changed nor deleted.
struct AtribuicaoRequisicao {
    QString facttipo;
    QString facnum;
    QString folhanum;
    QString rubrica;

    // The first row naming that number (as stored); nullopt when none does.
    // Throws ErroBD when the table cannot be read.
    static std::optional<AtribuicaoRequisicao> primeira(QSqlDatabase& db, const QString& numero);
    // The same read joined to a save's others: `primeira` holds the answer
    // once they have run.
    static void primeira(LeiturasJuntas& juntas, const QString& numero, std::optional<AtribuicaoRequisicao>& primeira);
};
