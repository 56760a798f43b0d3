#pragma once

#include "controls/EDivCaixasTexto.h"
#include "controls/EDivSistema.h"
#include "controls/EDivTeclado.h"
#include "core/EDivDatas.h"
#include "core/EDivNumeros.h"
#include "core/EDivTextos.h"

// The one shared helper object through which every window formats and reads
// amounts and dates, rounds, handles the keyboard and reaches small database
// helpers. Its members are grouped by subject, one base class each; the
// number, date and text rules live in the core, and the routines here are
// those that tell the user when they cannot do what was asked.
class EDiv : public EDivNumeros,
             public EDivDatas,
             public EDivTeclado,
             public EDivTextos,
             public EDivCaixasTexto,
             public EDivSistema {
public:
    // Rounds to NumCasas (0 to 4) decimals, halves away from zero. Any other
    // count shows a message and gives 0. Comp has no effect.
    Montante Arredonda(Montante Num, int16_t NumCasas, int16_t Comp = 0) const;

    // Typed or regional date to the stored form; "" for a blank text, or
    // after telling the user why the date was refused.
    QString pData(const QString& strData) const;
    // Adds units of "yyyy", "q", "m", "ww" or "d" to a stored date.
    QString DataAdd(const QString& Interval, int nDias, const QString& strData) const;
    QString GetDate() const;

    // 0 is false, 1 true; any other value shows a message and gives false.
    bool IntToBool(int16_t MValor) const;
};

// The process-wide instance.
extern EDiv Diversos;
