#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

class InstrucaoDirecta;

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
    // A column of the engine's row: a text met before is found by its bytes,
    // not made again. Null reads as the null text, as InstrucaoDirecta::texto.
    QString operator()(const InstrucaoDirecta& q, int coluna);

private:
    QSet<QString> textos_;
    QHash<QByteArray, QString> porBytes_;
};
