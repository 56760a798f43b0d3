#include "core/Recursos.h"

#include <QtGlobal>

static void registaRecursos() { Q_INIT_RESOURCE(resources); }

void IniciaRecursos()
{
    static const bool feito = (registaRecursos(), true);
    (void)feito;
}
