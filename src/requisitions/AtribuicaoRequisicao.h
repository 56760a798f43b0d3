#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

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
};
