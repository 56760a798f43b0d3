/*
 * Checks the text's shape first, then lets QDate judge the calendar.
 */
#include "core/DiaValido.h"

#include <QDate>

bool diaValido(const QString& texto)
{
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-')
        return false;
    // Without this, toInt would take a sign: "+202-01-01" would pass as year 202.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (texto[i] < u'0' || texto[i] > u'9')
            return false;
    }
    return QDate(texto.left(4).toInt(), texto.mid(5, 2).toInt(), texto.mid(8, 2).toInt()).isValid();
}
