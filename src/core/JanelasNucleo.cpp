/*
 * Ties the core's codes to what they start: T0106 and U06 each hand back a window, while the
 * actions U05, U08 and mnuActDB call a function and ignore the widget passed in.
 */
#include "core/JanelasNucleo.h"

#include "core/ActualizaBaseDados.h"
#include "core/Janelas.h"
#include "core/UtilitariosBaseDados.h"
#include "core/WAcerca.h"
#include "core/WUtilizadores.h"

void RegistaJanelasNucleo()
{
    RegistaJanela(QStringLiteral("T0106"), [] { return WUtilizadores::abre(); });
    RegistaJanela(QStringLiteral("U06"), [] { return new WAcerca; });
    RegistaAccao(QStringLiteral("U05"), [](QWidget*) { RecuperaBaseDados(); });
    RegistaAccao(QStringLiteral("U08"), [](QWidget*) { ExportaIntegracao(); });
    // Confirmed by the main window before it runs.
    RegistaAccao(QStringLiteral("mnuActDB"), [](QWidget*) { ActualizaBaseDados(); });
}
