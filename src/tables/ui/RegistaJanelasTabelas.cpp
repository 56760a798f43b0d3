/*
 * Links menu keys to the functions that open the reference-table windows. Windows opened through
 * abre() are registered with RegistaJanela() and return the window; the three that need the main
 * window as an argument are registered with RegistaAccao().
 */
#include "tables/ui/RegistaJanelasTabelas.h"

#include "shell/Janelas.h"
#include "tables/ui/WBANCO.h"
#include "tables/ui/WCAMBIOS.h"
#include "tables/ui/WCENTROCUSTO.h"
#include "tables/ui/WFAMILIAS.h"
#include "tables/ui/WPOSTAL.h"
#include "tables/ui/WSITUACAO.h"
#include "tables/ui/WTIPOSMOV.h"
#include "tables/ui/WTabIva.h"
#include "tables/ui/frmConcelhos.h"
#include "tables/ui/frmFreguesias.h"
#include "tables/ui/frmIlhas.h"

void RegistaJanelasTabelas()
{
    // The lambda puts off abre() until it is called, and with it the opening of the window's
    // database connection.
    RegistaJanela(QStringLiteral("T0102"), [] { return WBANCO::abre(); });
    RegistaJanela(QStringLiteral("T0103"), [] { return WFAMILIAS::abre(); });
    RegistaJanela(QStringLiteral("T0104"), [] { return WSITUACAO::abre(); });
    RegistaJanela(QStringLiteral("T0105"), [] { return WCENTROCUSTO::abre(); });
    RegistaJanela(QStringLiteral("T0107"), [] { return WCAMBIOS::abre(); });
    RegistaJanela(QStringLiteral("T0108"), [] { return WTIPOSMOV::abre(); });
    RegistaJanela(QStringLiteral("t0109"), [] { return WTabIva::abre(); });
    RegistaJanela(QStringLiteral("T0101"), [] { return WPOSTAL::abre(); });
    // mostra() gets the main window at the time of the call, so no pointer to it is stored here.
    RegistaAccao(QStringLiteral("mnuIlhas"), [](QWidget* principal) { frmIlhas::mostra(principal); });
    RegistaAccao(QStringLiteral("mnuConcelhos"), [](QWidget* principal) { frmConcelhos::mostra(principal); });
    RegistaAccao(QStringLiteral("mnuFreguesias"), [](QWidget* principal) { frmFreguesias::mostra(principal); });
}
