#pragma once

#include "printing/ControloImpressao.h"
#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include <optional>
#include <vector>

// A listing laid out into the preview's document as the preview's job lays
// it out: under the description's title, in the orientation given (the
// job's own when none), its rows, the document ended. False when the job
// would not start.
inline bool registaListagem(ControloImpressao& vp, const DescricaoListagem& d, const std::vector<LinhaListagem>& linhas,
                            std::optional<int> orientacao = {})
{
    cPrinter job;
    if (job.Init(&vp, d.titulo, 0, QStringLiteral("S"), orientacao) != 0)
        return false;
    ImpressaoListagem(job, d).imprime(linhas);
    vp.terminaDocumento();
    return true;
}
