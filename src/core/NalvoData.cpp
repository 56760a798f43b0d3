/*
 * Writes a valid date as Portuguese words, taking the weekday from a table here and the month from
 * EDivDatas.
 */
#include "core/NalvoData.h"

#include "core/EDivDatas.h"

#include <stdexcept>

namespace {

const char* const DiasSemana[] = {"Domingo",      "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                  "Quinta-Feira", "Sexta-Feira",   "Sábado"};

} // namespace

QString NalvoData::DataNow(const QDate& mdata) const
{
    // Qt gives weekday 0 for an invalid date, which the table below would turn into "Domingo".
    if (!mdata.isValid())
        throw std::invalid_argument("data inválida");
    // Qt counts Monday as 1 and Sunday as 7; the table starts on Sunday.
    return QStringLiteral("%1 , %2 de %3 de %4")
        .arg(QString::fromUtf8(DiasSemana[mdata.dayOfWeek() % 7]))
        .arg(mdata.day())
        .arg(EDivDatas().Meses(mdata.month(), true))
        .arg(QString::number(mdata.year()).rightJustified(4, u'0'));
}
