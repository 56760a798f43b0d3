/*
 * Links each listing's menu key to its print routine by walking one table of pairs, so a new
 * listing needs only a new pair.
 */
#include "tables/ui/RegistaListagensTabelas.h"

#include "tables/ui/modImpTabVS.h"

#include "shell/Janelas.h"

void RegistaListagensTabelas()
{
    const std::pair<const char*, void (*)()> rotinas[] = {
        {"T0201", ImpTabPostal},       {"T0202", ImpBancos},
        {"T0203", ImpFamilias},        {"T0204", ImpSituacoes},
        {"T0205", ImpCentroCusto},     {"T0206", ImpUtilizadores},
        {"T0207", ImpCambios},         {"T0208", ImpTiposMov},
        {"mnuImpIlhas", ImpIlhas},     {"mnuImpConcelhos", ImpConcelhos},
        {"mnuImpFreg", ImpFreguesias},
    };
    for (const auto& r : rotinas) {
        // The pointer is copied so that the lambda holds no reference to r or the array, which end
        // with this function.
        void (*rotina)() = r.second;
        RegistaAccao(QString::fromLatin1(r.first), [rotina](QWidget*) { rotina(); });
    }
}
