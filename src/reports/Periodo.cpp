/*
 * Tells whether a yyyy-mm-dd text falls within a period, both ends included. The fixed width lets
 * plain text comparison follow date order once eData has confirmed a real day.
 */
#include "reports/Periodo.h"

#include <QDate>

#include <utility>

Periodo::Periodo(QString inicio, QString fim)
    : inicio_(std::move(inicio))
    , fim_(std::move(fim))
    , valido_(eData(inicio_) && eData(fim_))
{
}

// Remembers the last date and its answer, so runs of equal dates are checked once.
bool Periodo::contem(const QString& data)
{
    if (!valido_)
        return false;
    if (data != ultima_) {
        ultima_ = data;
        dentro_ = eData(data) && data >= inicio_ && data <= fim_;
    }
    return dentro_;
}

// Shape alone is not enough: 2024-02-30 has it but is refused by the calendar check.
bool Periodo::eData(const QString& texto)
{
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-')
        return false;
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 5, 8};
    const int tamanho[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = inicio[p]; i < inicio[p] + tamanho[p]; ++i) {
            const QChar c = texto[i];
            if (c < u'0' || c > u'9')
                return false;
            partes[p] = partes[p] * 10 + (c.unicode() - u'0');
        }
    }
    return QDate::isValid(partes[0], partes[1], partes[2]);
}
