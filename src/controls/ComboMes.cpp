/*
 * Gives the shared numbered list the month names in calendar order, so that the default taken from
 * QDate::month() fits their places: 3 selects "Março".
 */
#include "controls/ComboMes.h"

#include <QDate>

ComboMes::ComboMes(QWidget* parent)
    : ComboNumerado({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                     QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                     QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                     QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")},
                    QStringLiteral("Mes"), [] { return QDate::currentDate().month(); }, parent)
{
}
