/*
 * Gives the shared numbered list the weekday names from Sunday, with today as default: Qt's
 * Sunday, 7 % 7 + 1, becomes 1 and its Saturday, 6, becomes 7.
 */
#include "controls/ComboSem.h"

#include <QDate>

ComboSem::ComboSem(QWidget* parent)
    : ComboNumerado({QStringLiteral("Domingo"), QStringLiteral("Segunda-Feira"), QStringLiteral("Terça-Feira"),
                     QStringLiteral("Quarta-Feira"), QStringLiteral("Quinta-Feira"), QStringLiteral("Sexta-Feira"),
                     QStringLiteral("Sábado")},
                    QStringLiteral("Dia"),
                    // Qt counts Monday as 1 and Sunday as 7.
                    [] { return QDate::currentDate().dayOfWeek() % 7 + 1; }, parent)
{
}
