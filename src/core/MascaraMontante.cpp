/*
 * Formats an amount through EDivNumeros, then trims trailing zeros only after finding a decimal
 * symbol, so 100 keeps its zeros.
 */
#include "core/MascaraMontante.h"

#include "core/EDivNumeros.h"
#include "core/MainMod.h"

QString MascaraMontante(Montante valor, int16_t casas)
{
    QString t = EDivNumeros().FDNum(valor, casas);
    const QString decimal = decimalRegional();
    if (casas <= 0 || !t.contains(decimal))
        return t;
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(decimal))
        t.chop(decimal.size());
    return t;
}
