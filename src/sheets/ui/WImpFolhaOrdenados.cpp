#include "sheets/ui/WImpFolha.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "core/Ligacao.h"
#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"
#include "sheets/FolhaOrdenados.h"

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

// The page of one salary sheet, from its lines read first. Rows that would
// pass the foot of the page go on to further pages under the column titles.
void WImpFolha::IMPORDENA(int16_t EC, const QString& Folha, Montante /*TOTALI*/)
{
    const std::optional<std::optional<FolhaOrdenados>> lida =
        calculaGuardado([&] { return FolhaOrdenados::le(ligacao_->db(), Folha); });
    if (!lida)
        return;
    if (!*lida) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Folha de Ordenados Inexistente !"));
        return;
    }
    const FolhaOrdenados& folha = **lida;

    cPrinter& prt = PrtFolha();
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Folhas de Ordenados"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"))
        == 0) {
        static const QImage logotipo = LogotipoImpresso();
        prt.PDrawImg(prt.PNewImg(logotipo), 10, 88);
        prt.PFont(Arial, 12, true);
        prt.C(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 28);
        prt.C(folha.cabecalho1, 33);
        prt.PFont(Arial, 10, true);
        prt.C(folha.cabecalho2, 40);
        prt.PFont(Courier, 12, true);
        prt.L(QStringLiteral("Folha de Ordenados Nº ") + Folha, 63, 5);
        prt.L(QStringLiteral("De : ") + Diversos.GData(folha.dataFolha), 73, 5);
        titulosColunas(prt);

        const double mx = prt.MX();
        const double limite = prt.MY() - MargemFundo;
        double y = PrimeiraLinha;
        prt.PFont(Times, 12);
        for (const FolhaOrdenados::Linha& l : folha.linhas) {
            if (y > limite) {
                prt.PNP();
                titulosColunas(prt);
                prt.PFont(Times, 12);
                y = PrimeiraLinha;
            }
            prt.L(Diversos.GData(l.dataFact), y, 5);
            prt.L(l.conta, y, 50);
            prt.L(l.centroCusto, y, 105);
            prt.r(Diversos.FDNum(l.valor, 2), y, mx);
            y += PassoLinha;
        }
        prt.PLine(y, 5, y, mx, 1);
        prt.PFont(Times, 12, true);
        prt.L(QStringLiteral("Valor Total ...............................: "), y + 7, 5);
        prt.r(Diversos.FDNum(folha.total, 2), y + 7, mx);
    }
    prt.Show(true, 4, true);
}
