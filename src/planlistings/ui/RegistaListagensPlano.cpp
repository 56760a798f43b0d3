/*
 * Binds five menu codes to the functions that open the selection windows of the plan listings.
 * Each is wrapped in a lambda, so registering creates no window; one is made when its lambda is
 * called.
 */
#include "planlistings/ui/RegistaListagensPlano.h"

#include "planlistings/ui/WLISDIAPLA.h"
#include "planlistings/ui/WLISEXTPLA.h"
#include "planlistings/ui/wliscat.h"
#include "planlistings/ui/wlisorca.h"
#include "planlistings/ui/wlisord.h"
#include "shell/Janelas.h"

void RegistaListagensPlano()
{
    RegistaJanela(QStringLiteral("l0201"), [] { return wlisorca::abre(); });
    RegistaJanela(QStringLiteral("L0202"), [] { return WLISDIAPLA::abre(); });
    RegistaJanela(QStringLiteral("L0203"), [] { return WLISEXTPLA::abre(); });
    RegistaJanela(QStringLiteral("l03"), [] { return wlisord::abre(); });
    RegistaJanela(QStringLiteral("L04"), [] { return wliscat::abre(); });
}
