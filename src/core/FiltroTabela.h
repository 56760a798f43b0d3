#pragma once

#include <QString>
#include <QVariantList>

// Which rows of a table a maintenance window lists, and in what order: a
// search or a filter the user asked for. The texts are the program's own SQL
// ("?" for each value); the user's text reaches it only as a bound value.
struct FiltroTabela {
    QString condicao;     // "" (every row) or the text after WHERE
    QVariantList valores; // bound to the "?" of condicao
    QString ordem;        // the text after ORDER BY; "" for the code
};
