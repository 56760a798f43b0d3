#pragma once

#include "core/Montante.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// A permanent-fund expense document: the expenses paid out of the fund over
// a period and charged to one heading. Written once, whole; deleted and
// printed any number of times.
struct DocDespesa {
    static constexpr int NumLinhas = 20;

    qint64 numero = 0; // given by the database when the row is written
    QString rubrica;   // as the heading field holds it
    QString descricao;
    Montante valor;
    QString dataini; // "yyyy-mm-dd"
    QString datafim;
    std::array<QString, NumLinhas> linhas;

    // The document of that number; nullopt when it is not in the table.
    // Throws ErroBD when the table cannot be read.
    static std::optional<DocDespesa> le(QSqlDatabase& db, qint64 numero);

    // Writes a new row with all twenty lines (blank ones as empty texts) and
    // gives the number the database chose. The heading is written as the
    // chart has it; one not in the chart as given. Throws ErroBD.
    static qint64 grava(QSqlDatabase& db, const DocDespesa& doc);

    // Deletes the document of that number (nothing when it is gone). Throws ErroBD.
    static void elimina(QSqlDatabase& db, qint64 numero);

    // The total of the documents of internal suppliers (natureza "F", afecta
    // "+") dated from dataIni to dataFim (text comparison, both ends
    // included) whose trimmed heading equals the trimmed `conta`. Each
    // document counts once, known by type, number and supplier. nullopt when
    // no document of internal suppliers falls in the period at all.
    static std::optional<Montante> calculaValores(QSqlDatabase& db, const QString& dataIni, const QString& dataFim,
                                                  const QString& conta);

    // The two letterhead lines printed: the last configured line and the one
    // before it; the first alone when only it is filled; both empty when none.
    static std::pair<QString, QString> linhasCabecalho(const std::array<QString, 5>& cab);

    // The first day of the month of `hoje`, as "yyyy-mm-dd".
    static QString primeiroDiaDoMes(const QDate& hoje);
};
