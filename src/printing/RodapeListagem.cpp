/*
 * Prints the foot of a listing page through the print job, each line placed by its distance above
 * MY: with MY at 200, the rule lies at 188, the date and time at 193 and the closing line at 197.
 */
#include "printing/RodapeListagem.h"

#include "printing/cPrinter.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"

namespace {

QString horaRegional(const QTime& hora)
{
    // With an empty separator the parts would run together: 09:05:07 would read 090507.
    const QString sep = SepHora.isEmpty() ? QStringLiteral(":") : SepHora;
    return hora.toString(QStringLiteral("hh")) + sep + hora.toString(QStringLiteral("mm")) + sep +
           hora.toString(QStringLiteral("ss"));
}

} // namespace

void RodapeListagem(cPrinter& job, bool regua, const QString& dataEmissao, bool numeroPagina,
                    const QDateTime& agora)
{
    job.PFont(QStringLiteral("Times New Roman"), 9, false, false, false);
    const int mx = job.MX();
    const int my = job.MY();
    if (regua)
        job.PLine(my - AlturaRodapeListagem, 0, my - AlturaRodapeListagem, mx, 1);
    const QString data = dataEmissao.isEmpty()
                             ? Diversos.GData(agora.date().toString(QStringLiteral("yyyy-MM-dd")))
                             : dataEmissao;
    job.L(QStringLiteral("Data Emissão : ") + data, my - 7, 0);
    job.L(QStringLiteral("Hora : ") + horaRegional(agora.time()), my - 7, 40);
    const ControloImpressao* vp = job.VSPrinter();
    // Needs a control that is not previewing, and stands one millimetre higher than the date's
    // line.
    if (numeroPagina && vp && !vp->previsao())
        job.r(QStringLiteral("Página: %1 / ...").arg(vp->paginaActual()), my - 8, mx);
    job.L(QStringLiteral("Processado por Computador") + QStringLiteral("  -  ") + ConfTitulo + QStringLiteral("  / ") +
              NomePrograma,
          my - 3, 0);
}
