#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class LeiturasJuntas;

// A budget heading by its exact code, letter case aside; nullopt when the
// chart has no such code. Throws ErroBD when the chart cannot be read.
namespace ConsultaRubrica {

// The stored kind of a movement heading, the only kind that takes documents
// and budget entries.
inline const QString Movimento = QStringLiteral("M");

// The condition that keeps the movement headings of plano, their kind
// compared exactly (the column itself ignores case): bind Movimento. A
// function's result compares exactly on the file (a CAST alone keeps the
// column's NOCASE); on the server the CAST makes citext a plain text.
inline const QString CondicaoMovimento = QStringLiteral("coalesce(CAST(TIPOCONTA AS TEXT), NULL) = ?");

struct Rubrica {
    QString codigo;
    QString titulo;
    QString tipoConta; // as stored: "M" movement, "I" intermediate, "B" base

    // Only a kind stored as "M" exactly makes a movement heading: "m" is not one.
    bool movimento() const { return tipoConta == Movimento; }
};

std::optional<Rubrica> procura(QSqlDatabase& db, const QString& codigo);
// The same look-up joined to a save's other reads: `encontrado` holds the
// answer once they have run.
void procura(LeiturasJuntas& juntas, const QString& codigo, std::optional<Rubrica>& encontrado);

} // namespace ConsultaRubrica
