#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A budget heading by its exact code, letter case aside; nullopt when the
// chart has no such code. Throws ErroBD when the chart cannot be read.
namespace ConsultaRubrica {

struct Rubrica {
    QString codigo;
    QString titulo;
    QString tipoConta; // as stored: "M" movement, "I" intermediate, "B" base
};

std::optional<Rubrica> procura(QSqlDatabase& db, const QString& codigo);

} // namespace ConsultaRubrica
