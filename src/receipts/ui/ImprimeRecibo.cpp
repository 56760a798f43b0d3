#include "receipts/ui/ImprimeRecibo.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/ControloImpressao.h"
#include "printing/LogotipoImpresso.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"
#include "receipts/ReciboImpresso.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");

// The band of letters down the left edge: "DOCUMENTO DE DESPESA".
constexpr struct {
    char16_t letra;
    double y;
} Faixa[] = {{u'D', 60},  {u'O', 67},  {u'C', 74},  {u'U', 81},  {u'M', 87},  {u'E', 94},
             {u'N', 101}, {u'T', 108}, {u'O', 115}, {u'D', 125}, {u'E', 132}, {u'D', 142},
             {u'E', 149}, {u'S', 156}, {u'P', 163}, {u'E', 170}, {u'S', 177}, {u'A', 184}};

// Where the code pieces of a heading row stand.
constexpr double XNiveis[] = {10, 32, 49, 69, 103};
// And the caption of its amount.
constexpr double XLiquido = 125;

// The body: the first heading row, the step between rows, and how far the
// foot rule stands below the line after the last row, words and invoices
// aside: the steps of the rows below, from the blank line to the stamp box.
constexpr double PrimeiraRubrica = 85;
constexpr double PassoRubrica = 4;
constexpr double AbaixoDasRubricas = 4 + 10 + 6 + 10 + 11 + 7 + 7 + 10 + 20 + 40 + 19;
constexpr double PassoExtenso = 7;
constexpr double PassoFacturas = 4;

// Rows 1 to 12 of the form, on every page.
void cabecalho(cPrinter& prt, const ReciboImpresso& r)
{
    // Made once: copies of one picture share its pixels.
    static const QImage logotipo = LogotipoImpresso();
    prt.PDrawImg(prt.PNewImg(logotipo), 5, 88);
    const double mx = prt.MX();
    prt.PFont(Arial, 12, true);
    prt.C(r.cab[0], 23, 0, mx);
    prt.C(r.cab[1], 28, 0, mx);
    prt.PFont(Arial, 10, true);
    prt.C(r.cab[2], 33, 0, mx);
    prt.C(r.cab[3], 38, 0, mx);
    prt.C(r.cab[4], 43, 0, mx);
    prt.PFont(Arial, 14, true);
    for (const auto& [letra, y] : Faixa)
        prt.C(QString(QChar(letra)), y, 0, 5);
    prt.PFont(Arial, 10);
    prt.L(QStringLiteral("Ano económico de ") + AnoAberto.trimmed(), 50, 10);
    prt.PFont(Arial, 10, true);
    prt.L(QStringLiteral("Autorização nº"), 50, 150);
    prt.L(QStringLiteral("Visto"), 60, 40);
    prt.r(QStringLiteral("Folha nº ") + r.folha, 60, mx);
    prt.r(QStringLiteral("Recibo nº ") + r.recibo, 66, mx);
    prt.PFont(Arial, 10);
    prt.L(QStringLiteral("Em................................"), 70, 30);
    prt.L(QStringLiteral("....................................."), 80, 30);
}

void linhaRubrica(cPrinter& prt, const ReciboImpresso::Rubrica& rubrica, double y)
{
    prt.PFont(Courier, 10);
    for (std::size_t i = 0; i < rubrica.niveis.size(); ++i)
        prt.L(rubrica.niveis[i], y, XNiveis[i]);
    const QString rotulo = QStringLiteral("Líquido a pagar:");
    prt.L(rotulo, y, XLiquido);
    // The amount's room reaches back to 1 mm past the caption.
    const double inicio = XLiquido + prt.WidthOfString(rotulo) + 1;
    prt.PFont(Courier, 10, true);
    const double mx = prt.MX();
    prt.rAjustado(Diversos.FDNum(rubrica.valor, 2), y, mx, mx - 1 - inicio);
}

} // namespace

void DesenhaRecibo(cPrinter& prt, const ReciboImpresso& r)
{
    const double mx = prt.MX();
    // The heading rows a page holds with everything below them (at least
    // one: a form too long for any page is drawn past its foot), and those
    // it holds alone.
    const double abaixo = AbaixoDasRubricas + PassoExtenso * double(r.linhasExtenso.size())
                          + PassoFacturas * double(std::max<qsizetype>(1, r.linhasFacturas.size()) - 1);
    const auto comResto =
        std::size_t(std::max(1.0, std::floor((prt.MY() - PrimeiraRubrica - abaixo) / PassoRubrica)));
    const auto soRubricas = std::size_t(std::floor((prt.MY() - PrimeiraRubrica) / PassoRubrica)) + 1;

    cabecalho(prt, r);
    double y = PrimeiraRubrica;
    std::size_t feitas = 0;
    const std::size_t n = r.rubricas.size();
    auto rubricas = [&](std::size_t quantas) {
        for (const std::size_t ate = feitas + quantas; feitas < ate; ++feitas, y += PassoRubrica)
            linhaRubrica(prt, r.rubricas[feitas], y);
    };
    // Full pages of rows, leaving at least one for the last page.
    while (n - feitas > comResto) {
        rubricas(std::min(soRubricas, n - feitas - 1));
        prt.PNP();
        cabecalho(prt, r);
        y = PrimeiraRubrica;
    }
    rubricas(n - feitas);
    y += 4;

    if (r.contribuinte) {
        prt.PFont(Arial, 10, true);
        prt.r(QStringLiteral("Contribuinte nº ") + *r.contribuinte, 72, mx);
    }
    y += 10;
    prt.PFont(Courier, 10, false, true);
    prt.L(QStringLiteral("Nome do Interessado"), y, 10);
    prt.PFont(Arial, 10, true);
    prt.L(r.nome, y, 55);
    y += 6;
    prt.PFont(Courier, 10, false, true);
    prt.L(QStringLiteral("residente em"), y, 10);
    prt.PFont(Arial, 10, true);
    prt.L(r.morada, y, 40);
    if (r.localidade)
        prt.L(*r.localidade, y + 5, 40);

    y += 10;
    prt.PFont(Courier, 12);
    prt.M(r.frase, y, 10, {}, {}, 0);
    // Room for a sentence of two lines, whatever its own.
    y += 11;
    prt.PFont(Courier, 12);
    const std::optional<double> largura =
        r.tesouraria ? std::optional<double>(mx - 10) : std::nullopt;
    for (const QString& linha : r.linhasExtenso) {
        prt.L(linha, y, 10, largura);
        y += PassoExtenso;
    }
    prt.L(QStringLiteral("proveniente da liquidação da Factura (s) nº(s) :"), y, 10);
    y += 7;
    prt.PFont(Courier, 8);
    for (qsizetype i = 0; i < r.linhasFacturas.size(); ++i) {
        if (i > 0)
            y += PassoFacturas;
        if (!r.linhasFacturas[i].isEmpty())
            prt.L(r.linhasFacturas[i], y, 10, mx - 10);
    }
    y += 7;
    prt.PFont(Courier, 12);
    prt.L(QStringLiteral("e declaro que assinei este recibo."), y, 10);
    y += 10;
    prt.PFont(Arial, 10, false, true);
    prt.L(QStringLiteral("Procurador"), y, 10);
    y += 20;
    prt.PFont(Courier, 10);
    prt.r(QStringLiteral("............................. em.......de.....................de ") + AnoAberto.trimmed(), y,
          mx);
    prt.L(QString(53, u'-'), y + 20, 70);
    // The stamp box.
    prt.PFill(1, 5, 0xFFFFFF, 0, 0.1);
    prt.PBox(y + 5, 110, 20, 30, 1);
    prt.PFill(0, 0, 0xFFFFFF, 0, 0.1);
    y += 40;
    prt.PFont(Courier, 7);
    prt.L(QStringLiteral("(a) Código e designação (Presidência do Governo, Secretaria Regional) "), y, 15);
    prt.L(QStringLiteral("(b) Código e designação do Serviço processador"), y + 3, 15);
    prt.L(QStringLiteral("(c) Assinatura por extenso do interessado , sobre estampilha fiscal correspondente ao selo "
                         "do recibo ou indicação de que "),
          y + 6, 15);
    prt.L(QStringLiteral("    o mesmo é pago por meio de guia , quando devido"), y + 9, 15);
    prt.PLine(y + 19, 15, y + 19, mx, 1);
    prt.L(r.rodape, y + 13, 15);
    prt.L(QStringLiteral("DROC - MOD. R  2"), y + 16, 15);
}

bool ImprimeRecibo(cPrinter& prt, const std::function<ReciboImpresso()>& calcula)
{
    const int16_t EC = PerguntaDestino(QStringLiteral("Recibo de  Fornecedores"),
                                       QStringLiteral("Tipo de Impressão Pretendida"), QStringLiteral("Ecran"),
                                       QStringLiteral("Impressora"));
    if (EC == 0)
        return false;
    const std::optional<ReciboImpresso> recibo = calculaGuardado([&] {
        Ampulheta ampulheta;
        return calcula();
    });
    if (!recibo)
        return false;
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Recibos de Fornecedores"), 0, DestinoImpressao(EC), std::nullopt,
                 ControloImpressao::PapelA4)
        != 0)
        return prt.Show(); // tells the user the document could not be made
    DesenhaRecibo(prt, *recibo);
    return prt.Show(true, 4, true);
}
