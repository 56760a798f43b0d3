/*
 * Puts a recorded document on paper, either on the default printer without asking or on one picked
 * in the printer dialog. Both entry points first turn away a document with no pages, then set up a
 * high-resolution QPrinter and pass it with a page range to one shared helper that draws the
 * pages. The user is told here why nothing was printed, except after cancelling the dialog, so a
 * caller needs only the bool.
 */
#include "printing/ImpressaoPapel.h"

#include "printing/DocumentoImpressao.h"
#include "printing/RenderizadorPagina.h"

#include "controls/Dialogo.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

bool imprime(const DocumentoImpressao& doc, QPrinter& impressora, int de, int ate)
{
    if (RenderizadorPagina::desenhaPaginas(doc, impressora, de, ate))
        return true;
    Dialogo::mensagem(Dialogo::Icone::Critico,
                      QStringLiteral("Não foi possível imprimir o documento \"%1\" na impressora %2.")
                          .arg(doc.nome, impressora.printerName()));
    return false;
}

bool temPaginas(const DocumentoImpressao& doc)
{
    if (!doc.vazio())
        return true;
    Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("O documento não tem páginas para imprimir."));
    return false;
}

} // namespace

namespace ImpressaoPapel {

bool imprimeSemDialogo(const DocumentoImpressao& doc, QWidget*, const QString& semImpressora)
{
    if (!temPaginas(doc))
        return false;
    const QPrinterInfo predefinida = QPrinterInfo::defaultPrinter();
    if (predefinida.isNull()) {
        const QString depois = !semImpressora.isEmpty()
                                   ? semImpressora
                                   : QStringLiteral("O documento \"%1\" não foi impresso; pode vê-lo no ecrã ou "
                                                    "exportá-lo para PDF.")
                                         .arg(doc.nome);
        Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("Não existe nenhuma impressora instalada.\n") + depois);
        return false;
    }
    QPrinter impressora(predefinida, QPrinter::HighResolution);
    // Full page puts the origin at the paper's corner instead of the printable area's, which is
    // where the page items' millimetres are measured from.
    impressora.setFullPage(true);
    impressora.setDocName(doc.nome);
    return imprime(doc, impressora, 1, doc.numeroPaginas());
}

bool imprimeComDialogo(const DocumentoImpressao& doc, QWidget* pai)
{
    if (!temPaginas(doc))
        return false;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setFullPage(true);
    impressora.setDocName(doc.nome);
    // The range the dialog starts with is the whole document, and setMinMax below bounds what can
    // be typed: 1 to 5 for five pages.
    impressora.setFromTo(1, doc.numeroPaginas());
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setMinMax(1, doc.numeroPaginas());
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (Dialogo::executa(dialogo) != QDialog::Accepted)
        return false;
    // The whole document, unless the user chose a page range; only then are the printer's from and
    // to pages read.
    int de = 1;
    int ate = doc.numeroPaginas();
    if (impressora.printRange() == QPrinter::PageRange) {
        de = impressora.fromPage();
        ate = impressora.toPage();
    }
    return imprime(doc, impressora, de, ate);
}

} // namespace ImpressaoPapel
