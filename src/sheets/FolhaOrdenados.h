#pragma once

#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// What the page of one salary sheet prints: the two letterhead lines, the
// sheet date and its lines with their total, read before drawing.
struct FolhaOrdenados {
    struct Linha {
        QString dataFact;    // stored form; empty when Null
        QString conta;
        QString centroCusto;
        Montante valor;
    };

    QString cabecalho1;
    QString cabecalho2;
    QString dataFolha; // stored form, of the sheet's first line
    std::vector<Linha> linhas; // by numord, in the order they were written
    Montante total;            // of the lines printed

    // The sheet numbered `numord`; nullopt when it has no lines (any more).
    // Throws ErroBD when the tables cannot be read.
    static std::optional<FolhaOrdenados> le(QSqlDatabase& db, const QString& numord);

    // The last filled letterhead line and the one before it (empty for the
    // first); both empty when none is filled.
    static std::pair<QString, QString> cabecalhos(const std::array<QString, 5>& cab);
};
