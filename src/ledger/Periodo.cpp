/*
 * Tests stored date texts against a period whose bounds are checked once, at construction; if
 * either is not a real day, no date is in it.
 */
#include "ledger/Periodo.h"

#include "core/EDivDatas.h"

#include <QDate>

#include <utility>

Periodo::Periodo(QString inicio, QString fim)
    : inicio_(std::move(inicio))
    , fim_(std::move(fim))
    , valido_(eData(inicio_) && eData(fim_))
{
}

bool Periodo::contem(const QString& data)
{
    if (!valido_)
        return false;
    // The initial "?" is no date, so the initial false is already its right answer.
    if (data != ultima_) {
        ultima_ = data;
        dentro_ = eData(data) && data >= inicio_ && data <= fim_;
    }
    return dentro_;
}

bool Periodo::eData(const QString& texto)
{
    const std::optional<QDate> d = EDivDatas::daBDExacta(texto);
    return d && d->isValid();
}
