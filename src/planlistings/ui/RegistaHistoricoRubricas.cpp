/*
 * Ties two windows to the names they are opened by: the listing to its menu code, the history
 * window to an opening that also hands it values.
 */
#include "planlistings/ui/RegistaHistoricoRubricas.h"

#include "planlistings/ui/WHistRubMes.h"
#include "planlistings/ui/WLisHistRub.h"
#include "shell/Janelas.h"

void RegistaHistoricoRubricas()
{
    RegistaJanela(QStringLiteral("L0205"), [] { return WLisHistRub::abre(); });
    RegistaAbertura(QStringLiteral("WHistRubMes"), [](const QVariantMap& valores) {
        auto* janela = qobject_cast<WHistRubMes*>(
            Janelas::abreFilha(QStringLiteral("WHistRubMes"), [] { return WHistRubMes::abre(); }));
        // Without a window of this type the cast gives null and the values are dropped.
        if (janela)
            janela->recebe(valores.value(QStringLiteral("LCConta")).toString(),
                           valores.value(QStringLiteral("LCCusto")).toString());
    });
}
