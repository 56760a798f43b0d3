#pragma once

// A listing made up for the print layer's own benchmarks: per row a
// supplier's description cut to its column and an amount, 60 rows a page.
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"

#include <QChar>
#include <QString>

namespace ListagemSintetica {

inline void corpo(cPrinter& job, int linhas)
{
    for (int i = 0; i < linhas; ++i) {
        if (i > 0 && i % 60 == 0)
            job.PNP();
        const double y = 30 + (i % 60) * 4;
        job.L(QStringLiteral("Fornecedor %1 - material de escritório e consumíveis diversos").arg(i), y, 0, 60.0);
        job.r(QStringLiteral("%1,%2").arg(1000 + i * 7).arg(i % 100, 2, 10, QChar(u'0')), y, job.MX());
    }
}

// That many rows recorded into the preview and its document ended; false
// when the print job did not start.
inline bool regista(ControloImpressao& vp, int linhas)
{
    cPrinter job;
    if (job.Init(&vp, QStringLiteral("Listagem")) != 0)
        return false;
    corpo(job, linhas);
    vp.terminaDocumento();
    return true;
}

} // namespace ListagemSintetica
