/*
 * Prints a salary sheet as a job of its own from lines already read. The heading block is drawn
 * once, on the first page; the rows then run down from a fixed height, and each further page
 * repeats just the column titles. A running y carries the position from the rows to the closing
 * rule and the total.
 */
#include "sheets/ui/ImpressaoOrdenados.h"

#include "controls/EDiv.h"
#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"

namespace {

const QString Arial = QStringLiteral("arial");
const QString Courier = QStringLiteral("courier new");
const QString Times = QStringLiteral("Times New Roman");

constexpr double PrimeiraLinha = 95;
constexpr double PassoLinha = 5;
// Rows stop this far above the printable height; the next goes on a new page.
constexpr double MargemFundo = 10;

// The column titles and their two rules, at their places on every page.
void titulosColunas(cPrinter& prt)
{
    // Leaves the bold title font in force, so the caller sets the row font again before drawing
    // rows.
    const double mx = prt.MX();
    prt.PLine(80, 5, 80, mx, 1);
    prt.PFont(Times, 12, true);
    prt.L(QStringLiteral("Data Movimento"), 85, 5);
    prt.L(QStringLiteral("Conta do Plano"), 85, 50);
    prt.L(QStringLiteral("C.Custo"), 85, 105);
    prt.r(QStringLiteral("Valor Movimento"), 85, mx);
    prt.PLine(87, 5, 87, mx, 1);
}

} // namespace

ImpressaoOrdenados::ImpressaoOrdenados(cPrinter& prt)
    : prt_(prt)
{
}

void ImpressaoOrdenados::imprime(int16_t EC, const QString& numero, const FolhaOrdenados& folha)
{
    prt_.setPrintPageNumbers(false);
    if (prt_.Init(nullptr, QStringLiteral("Folhas de Ordenados"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"))
        == 0) {
        static const QImage logotipo = LogotipoImpresso();
        prt_.PDrawImg(prt_.PNewImg(logotipo), 10, 88);
        prt_.PFont(Arial, 12, true);
        prt_.C(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 28);
        prt_.C(folha.cabecalho1, 33);
        prt_.PFont(Arial, 10, true);
        prt_.C(folha.cabecalho2, 40);
        prt_.PFont(Courier, 12, true);
        prt_.L(QStringLiteral("Folha de Ordenados Nº ") + numero, 63, 5);
        prt_.L(QStringLiteral("De : ") + Diversos.GData(folha.dataFolha), 73, 5);
        titulosColunas(prt_);

        // Both limits are read after Init, once the job has its page.
        const double mx = prt_.MX();
        const double limite = prt_.MY() - MargemFundo;
        double y = PrimeiraLinha;
        prt_.PFont(Times, 12);
        for (const FolhaOrdenados::Linha& l : folha.linhas) {
            // Checked before a row is drawn, so a page is added only when a row is left for it.
            // With MY at 280 the limit is 270: rows stand at 95, 100 and so on to 270, 36 in all,
            // and the 37th opens a new page.
            if (y > limite) {
                prt_.PNP();
                titulosColunas(prt_);
                prt_.PFont(Times, 12);
                y = PrimeiraLinha;
            }
            prt_.L(Diversos.GData(l.dataFact), y, 5);
            prt_.L(l.conta, y, 50);
            prt_.L(l.centroCusto, y, 105);
            prt_.r(Diversos.FDNum(l.valor, 2), y, mx);
            y += PassoLinha;
        }
        // y is already one step below the last row; with no rows the rule stands at 95 and the
        // total at 102.
        prt_.PLine(y, 5, y, mx, 1);
        prt_.PFont(Times, 12, true);
        prt_.L(QStringLiteral("Valor Total ...............................: "), y + 7, 5);
        prt_.r(Diversos.FDNum(folha.total, 2), y + 7, mx);
    }
    prt_.Show(true, 4, true);
}
