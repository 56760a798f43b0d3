/*
 * Builds the collator at the first call and returns that same one afterwards.
 */
#include "core/ColacaoPortuguesa.h"

#include <QLocale>

const QCollator& ColacaoPortuguesa()
{
    static const QCollator c = [] {
        QCollator r(QLocale(QLocale::Portuguese, QLocale::Portugal));
        r.setCaseSensitivity(Qt::CaseInsensitive);
        return r;
    }();
    return c;
}
