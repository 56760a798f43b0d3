/*
 * Draws a requisition on a print job already started, placing each text and rule at fixed
 * millimetres. imprime runs copia for each copy; copia prints the header, walks the item lines,
 * then adds the VAT summary, the total and the footer. When the line position passes its limit,
 * quebra closes the page and opens the next one, and copia goes on from there. The page number and
 * line position belong to copia and reach quebra by reference. The current font is state kept by
 * the job, so code that follows a header or footer has to set its own again.
 */
#include "requisitions/ui/ImpressaoRequisicao.h"

#include "controls/Dialogo.h"
#include "core/EDivNumeros.h"
#include "core/TextoImpresso.h"
#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"

#include <utility>

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");

// Where the body runs: line bottoms from 132, 4 mm apart; a line that would
// stand below 188 goes to the next page.
constexpr double PrimeiraLinha = 132;
constexpr double Passo = 4;
// Line positions run 132, 136 and so on to 188, which is 15 to a page; the next would be 192. This
// limit and the one for description pieces both fall between 188 and 192, so they break at the
// same place.
constexpr double LimiteLinha = 189;
constexpr double LimitePedaco = 190;
constexpr double FimGrelha = 206;
constexpr int LarguraPedaco = 40;

QString numero(Montante valor, int casas) { return EDivNumeros().FDNum(valor, int16_t(casas)); }

// A figure's column of the grid: its left rule and the x the figure is
// right-aligned on (1 mm right of its end). A figure has the room up to the
// rule: a wider one is printed smaller rather than over the column before it.
struct Coluna {
    double regra;
    double x;
};
constexpr Coluna Quantidade{105, 120};
constexpr Coluna Taxa{121, 134};
constexpr Coluna Preco{135, 159};
constexpr Coluna Total{160, 189};

void figura(cPrinter& prt, const QString& texto, double y, Coluna c)
{
    // The last argument is the room for the figure: 120 - 1 - 105 = 14 mm for a quantity, 189 - 1
    // - 160 = 28 mm for a total.
    prt.rAjustado(texto, y, c.x, c.x - 1 - c.regra);
}

} // namespace

// The job and the requisition are kept as references, so both must outlive this object; the two
// names are its own.
ImpressaoRequisicao::ImpressaoRequisicao(cPrinter& prt, const RequisicaoImpressa& r, QString assina,
                                         QString responsavel)
    : prt_(prt)
    , r_(r)
    , assina_(std::move(assina))
    , responsavel_(std::move(responsavel))
{
}

void ImpressaoRequisicao::margens() { prt_.SetMargens(0, 0, 0, 0, 0, 0); }

void ImpressaoRequisicao::imprime(int copias, bool comValores)
{
    for (int c = 1; c <= copias; ++c) {
        copia(c, comValores);
        // A new page goes between copies and not after the last, which would otherwise leave a
        // blank sheet. With `copias` at 0 nothing is printed.
        if (c < copias)
            prt_.PNP();
    }
}

void ImpressaoRequisicao::copia(int vias, bool comValores)
{
    int mpag = 1;
    prt_.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    margens();
    Header(mpag, vias);
    // Told once for every copy, as each copy sums its rates.
    if (r_.resumo.maisDeQuatro)
        Dialogo::mensagem(Dialogo::Icone::Nenhum, ResumoIvaRequisicao::MaisDeQuatroTaxas);
    double y = PrimeiraLinha;

    const auto& a = r_.arredondamentos;
    for (qsizetype i = 0; i < r_.linhas.size(); ++i) {
        const LinhasRequisicao::Linha& l = r_.linhas[i];
        prt_.PFont(Courier, 8);
        if (y > LimiteLinha)
            quebra(vias, mpag, y);
        // Set after the possible break, because Header leaves its own Arial font current and the
        // line would be printed in it.
        prt_.PFont(Courier, 8, false, true);
        prt_.L(l.numordem, y, 23);
        if (!l.descricao.trimmed().isEmpty()) {
            QString resto = l.descricao;
            // Each turn prints one piece of the description and steps down, so y ends one step too
            // low and is taken back after the loop. Three pieces begun at 132 stand at 132, 136
            // and 140; y leaves at 144 and returns to 140, where the figures go, beside the last
            // piece.
            do {
                // A long description can cross pages: the rest goes on at 132 of the new page,
                // without its order number again.
                if (y > LimitePedaco) {
                    quebra(vias, mpag, y);
                    prt_.PFont(Courier, 8, false, true);
                }
                QString pedaco;
                resto = ProximaLinhaTexto(resto, LarguraPedaco, pedaco);
                prt_.L(pedaco, y, 32);
                y += Passo;
            } while (!resto.isEmpty());
            y -= Passo;
        }
        figura(prt_, numero(l.quantidade, a.casasQuantidade), y, Quantidade);
        figura(prt_, numero(l.taxaiva, 2), y, Taxa);
        if (comValores) {
            figura(prt_, numero(l.preco, a.casasPreco), y, Preco);
            figura(prt_, numero(l.totlin, 2), y, Total);
        }
        // The step down is taken here but the page break waits for the next line to start, so a
        // last line at 188 opens no further page.
        if (i + 1 < r_.linhas.size())
            y += Passo;
    }

    prt_.PFont(Courier, 8, true, true);
    prt_.L(QStringLiteral("I.V.A."), 193, 90);
    prt_.PFont(Courier, 8, false, true);
    // Summary rows are 3 mm apart: four rates stand at 193, 196, 199 and 202, just above the short
    // rule Header draws at 203.
    double linha = 193;
    for (const ResumoIvaRequisicao::Taxa& t : r_.resumo.taxas) {
        if (comValores) {
            figura(prt_, numero(t.taxa, 2), linha, Taxa);
            figura(prt_, numero(t.base, 2), linha, Preco);
            // Rounded as configured, then shown to the cent.
            figura(prt_, numero(t.iva.arredonda(a.casasIva), 2), linha, Total);
        }
        linha += 3;
    }
    if (comValores) {
        prt_.PFont(Courier, 8, true, true);
        prt_.L(QStringLiteral("TOTAL"), 208, 145);
        figura(prt_, numero(r_.valorTotal, 2), 208, Total);
        prt_.PFont(Courier, 8, false, true);
    }
    Footer(FimGrelha);
}

void ImpressaoRequisicao::quebra(int vias, int& mpag, double& y)
{
    prt_.L(QStringLiteral("CONTINUA..........."), 195, 40);
    y = PrimeiraLinha;
    Footer(FimGrelha);
    prt_.PNP();
    // A new page takes the job's own left margin back.
    margens();
    // Counted before Header, which prints the number of the page it opens.
    ++mpag;
    Header(mpag, vias);
}

void ImpressaoRequisicao::Header(int mpag, int Vias)
{
    prt_.PDrawImg(prt_.PNewImg(LogotipoImpresso()), 10, 93, std::nullopt, std::nullopt, 0);

    const double mx = prt_.MX();
    const struct {
        double y;
        double tamanho;
    } cabecalhos[] = {{27, 12}, {32, 12}, {37, 10}, {42, 10}, {47, 10}};
    // Heading i takes row i of the table above, so the requisition may bring no more headings than
    // the table has rows.
    for (std::size_t i = 0; i < r_.cabecalhos.size(); ++i) {
        prt_.PFont(Arial, cabecalhos[i].tamanho, true);
        prt_.C(r_.cabecalhos[i], cabecalhos[i].y, 0, mx);
    }
    prt_.L(QStringLiteral("Nº de Contribuinte"), 63, 40);
    prt_.L(r_.contribuinte, 68, 50);
    prt_.L(QStringLiteral("Ano de ") + r_.ano, 63, 150);
    prt_.L(QStringLiteral("Req. N.º ") + r_.numero.trimmed(), 73, 142);

    prt_.PFont(Courier, 10, true, true);
    if (Vias >= 1 && Vias <= int(NomesVias.size()))
        prt_.L(NomesVias[std::size_t(Vias - 1)], 83, 152);
    prt_.PFont(Courier, 10);
    prt_.L(QStringLiteral("Requisita-se a "), 93, 20);
    prt_.PFont(Courier, 10, true);
    prt_.L(r_.nomeFornecedor, 93, 53);
    prt_.PLine(95, 53, 95, 190, 1);
    prt_.PFont(Courier, 10);
    prt_.L(QStringLiteral("Para "), 103, 20);
    prt_.PFont(Courier, 10, true, true);
    prt_.L(r_.para, 103, 30);
    prt_.PLine(105, 30, 105, 190, 1);

    prt_.L(QStringLiteral("Página: ") + QString::number(mpag), 113, 165);
    // PBox takes top, left, width and height: this frame spans 115 to 210 down and 20 to 190
    // across. The vertical rules below repeat the `regra` values of the column constants, so a
    // column must be moved in both places.
    prt_.PBox(115, 20, 170, 95, 1, 0, 0);
    prt_.PLine(125, 20, 125, 190, 1);
    for (const double x : {30, 105, 121, 135, 160})
        prt_.PLine(115, x, 210, x, 1);
    prt_.PLine(203, 160, 203, 190, 1);

    prt_.PFont(Arial, 8, true, true);
    prt_.L(QStringLiteral("Ord."), 123, 23);
    prt_.PFont(Arial, 10, true, true);
    prt_.L(QStringLiteral("DESCRIÇÃO"), 123, 60);
    prt_.L(QStringLiteral("Qty."), 123, 111);
    prt_.L(QStringLiteral("% Iva"), 123, 125);
    prt_.r(QStringLiteral("P.Unitário"), 123, 157);
    prt_.r(QStringLiteral("TOTAL"), 123, 187);
}

void ImpressaoRequisicao::Footer(double F)
{
    // Indexed 0 to 4 below, so the requisition must bring five segments.
    const auto& s = r_.segmentos;
    prt_.PFont(Arial, 10, false, true);
    prt_.L(r_.linhaData, F + 9, 20);
    prt_.L(assina_, F + 9, 110);
    prt_.L(QString(75, u'.'), F + 16, 110);

    prt_.PFont(Arial, 8, false, true);
    prt_.L(QStringLiteral("LANÇADO"), F + 24, 50);
    prt_.PFont(Arial, 8);
    prt_.L(QStringLiteral("Cap. : ") + s[0] + QStringLiteral("    Div. : ") + s[1] + QStringLiteral("    Subd.: ")
               + s[2],
           F + 30, 27);
    prt_.L(QStringLiteral("Código.: ") + s[3] + QStringLiteral("   Alínea.: ") + s[4], F + 35, 27);
    prt_.L(QStringLiteral("n.º .................. do reg. diário FI. nº  ...........  do c/c"), F + 40, 27);
    prt_.PFont(Arial, 8, false, true);
    prt_.PBox(F + 20, 20, 80, 21, 1, 0, 0);

    prt_.L(QStringLiteral("AUTORIZADO"), F + 24, 118);
    prt_.L(responsavel_, F + 30, 107);
    prt_.L(QString(52, u'.'), F + 35, 107);
    prt_.L(QString(52, u'.'), F + 40, 107);
    prt_.PBox(F + 20, 105, 45, 21, 1, 0, 0);

    prt_.L(QStringLiteral("RECEBIDO"), F + 24, 165);
    prt_.L(QStringLiteral("......../......../20........."), F + 35, 162);
    prt_.L(QString(33, u'.'), F + 40, 162);
    prt_.PBox(F + 20, 155, 35, 21, 1, 0, 0);

    prt_.L(QStringLiteral("Esta requisição deve ser devolvida ao Serviço requisitante com a factura e documentará "
                          "com esta a despesa processada."),
           F + 46, 20);
    prt_.PFont(Arial, 6, false, true);
    prt_.L(QStringLiteral("(a) Código e designação (Presidência do Governo, Secretaria Regional)."), F + 49, 20);
    prt_.L(QStringLiteral("(b) Código e designação do Serviço."), F + 52, 20);
    prt_.L(QStringLiteral("Mod. R Q 1       ") + r_.rodape, F + 55, 20);
}
