#pragma once

#include <QDate>
#include <QString>

// A date written in Portuguese words, as on printed documents.
class NalvoData {
public:
    // "Quinta-Feira , 30 de Novembro de 2006". Throws std::invalid_argument
    // for an invalid date.
    QString DataNow(const QDate& mdata) const;
};
