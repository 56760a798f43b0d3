/*
 * Fills the menu registry with the core's own windows and routines. The lambdas only run when an
 * entry is opened, so no window is created here; it has to be called before the menu looks its
 * keys up.
 */
#include "shell/JanelasNucleo.h"

#include "shell/ActualizaBaseDados.h"
#include "shell/Janelas.h"
#include "shell/UtilitariosBaseDados.h"
#include "shell/WAcerca.h"
#include "shell/WCONFIGURA.h"
#include "shell/WHistory.h"
#include "shell/WUtilizadores.h"

void RegistaJanelasNucleo()
{
    RegistaJanela(QStringLiteral("T0106"), [] { return WUtilizadores::abre(); });
    RegistaJanela(QStringLiteral("U03"), [] { return WHistory::abre(); });
    RegistaJanela(QStringLiteral("U04"), [] { return WCONFIGURA::abre(); });
    RegistaJanela(QStringLiteral("U06"), [] { return new WAcerca; });
    // Routines receive the main window as parent, but this one takes no argument, so it is
    // dropped.
    RegistaAccao(QStringLiteral("U05"), [](QWidget*) { RecuperaBaseDados(); });
    RegistaAccao(QStringLiteral("U08"), [](QWidget*) { ExportaIntegracao(); });
    // Confirmed by the main window before it runs.
    RegistaAccao(QStringLiteral("mnuActDB"), [](QWidget*) { ActualizaBaseDados(); });
}
