#pragma once

#include <QString>

// A period of stored dates ("yyyy-mm-dd"), both bounds included. A date is in
// it only when it and both bounds are real days written that way; compared
// as texts, which for such days is their calendar order. Rows read in date
// runs check each date once: the last answer is kept for the next row.
class Periodo {
public:
    Periodo(QString inicio, QString fim);

    bool contem(const QString& data);

    // Whether the text is a real day written "yyyy-mm-dd".
    static bool eData(const QString& texto);

private:
    QString inicio_;
    QString fim_;
    bool valido_;
    QString ultima_ = QStringLiteral("?");
    bool dentro_ = false;
};
