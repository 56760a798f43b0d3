/*
 * Runs the common steps of a summary print in a fixed order: destination, reading, check for
 * lines, document set-up, drawing and display. Reading comes before Init, so a cancelled, failed
 * or empty print does not start a document.
 */
#include "sheetreports/ui/ImprimeResumoFolha.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"

namespace {

constexpr int Paisagem = 1;

} // namespace

bool ImprimeResumoFolha(cPrinter& prt, const QString& nome, const std::function<bool()>& le,
                        const std::function<void()>& desenha)
{
    const int16_t EC = PerguntaDestino(QStringLiteral("Imprimir"), QStringLiteral("Tipo de Impressão Pretendida ?"),
                                       QStringLiteral("Ecran"), QStringLiteral("Impressora"));
    if (EC == 0)
        return false;
    // The answer has two levels: no value means the read failed, false means it worked but found
    // no lines.
    const std::optional<bool> temLinhas = calculaGuardado([&] {
        Ampulheta ampulheta;
        return le();
    });
    if (!temLinhas)
        return false;
    if (!*temLinhas) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Esta Folha Não tem facturas lançadas!"));
        return false;
    }
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, nome, 0, DestinoImpressao(EC), Paisagem) != 0)
        return prt.Show(); // tells the user the document could not be made
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    desenha();
    return prt.Show(true, 4, true);
}
