#pragma once

#include <QSet>
#include <QString>

// The codes a listing reads on every row (supplier, type, heading, cost
// centre, date) repeat thousands of times over a year: each distinct text is
// held once and the rows share it, instead of a block of its own a row.
class TextosRepetidos {
public:
    QString operator()(const QString& texto)
    {
        const auto i = textos_.constFind(texto);
        if (i != textos_.cend())
            return *i;
        textos_.insert(texto);
        return texto;
    }

private:
    QSet<QString> textos_;
};
