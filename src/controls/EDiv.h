#pragma once

#include "controls/EDivDatas.h"
#include "controls/EDivNumeros.h"
#include "controls/EDivSistema.h"
#include "controls/EDivTeclado.h"
#include "controls/EDivTextos.h"

// The one shared helper object through which every window formats and reads
// amounts and dates, rounds, handles the keyboard and reaches small database
// helpers. Its members are grouped by subject, one base class each.
class EDiv : public EDivNumeros,
             public EDivDatas,
             public EDivTeclado,
             public EDivTextos,
             public EDivSistema {
};

// The process-wide instance.
extern EDiv Diversos;
