/*
 * Draws the expenditure map on a printer job: framed rows under a repeated header, a TOTAL row and
 * a signature, then a page of instructions signed in the same way. One line position, the top of
 * the next row, runs through the drawing; each step may turn the page and gives back where to go
 * on. Fonts and box settings stay in force on the printer between calls, so the order of the
 * drawing calls matters.
 */
#include "maps/ui/ImpressaoMapaTribunal.h"

#include "maps/ui/CabecalhoMapa.h"

#include "controls/Ampulheta.h"
#include "controls/EDiv.h"
#include "core/EDivDatas.h"
#include "printing/cPrinter.h"

#include <QDate>

namespace ImpressaoMapaTribunal {

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");

// The first body line under the header.
constexpr int PrimeiraLinha = 95;
constexpr int AlturaLinha = 5;

// The framed column headings: box, heading paragraph (y, x, width) and the
// letter of an amount column.
struct CaixaCabecalho {
    // Here x comes before y, while the printer's calls take y first.
    double x, y, largura, altura;
    const char16_t* titulo;
    double yTitulo, xTitulo, larguraTitulo;
    const char16_t* letra;
};
// The classification box ends at 70 + 15 = 85, where its three parts begin. Those parts and the
// amount boxes all end at y 95, the first body line, so the rows join the header without a gap.
constexpr CaixaCabecalho Caixas[] = {
    {0, 70, 45, 15, u"Classificação Económica", 80, 1, 43, nullptr},
    {0, 85, 15, 10, u"Programa", 92, 1, 13, nullptr},
    {15, 85, 15, 10, u"Divisão", 92, 16, 13, nullptr},
    {30, 85, 15, 10, u"Código", 92, 31, 13, nullptr},
    {45, 70, 22, 25, u"Orçamento", 84, 46, 20, u"(a)"},
    {67, 70, 22, 25, u"Autorizado e Autorizado para Pagamento (ilíquido)", 76, 68, 20, u"(b)"},
    {89, 70, 22, 25, u"Anulações", 84, 90, 20, u"(c)"},
    {111, 70, 22, 25, u"Reposições", 84, 112, 20, u"(d)"},
    {133, 70, 22, 25, u"Processado e Autorizado para pagamento (líquido)", 76, 134, 20, u"(e)"},
    {155, 70, 22, 25, u"Pago", 84, 156, 20, u"(f)"},
};

// The amount columns: (a) from x 45, each 22 wide. An amount ends 2 mm
// inside its box's right rule and has the room up to its left one: a wider
// one is printed smaller rather than over the column before it.
constexpr double XValores = 45;
// Must agree with the amount boxes above: six columns of 22 from x 45 end at 177, the right edge
// of (f).
constexpr double LarguraValor = 22;

// Each entry is one printed line at a fixed y; a sentence too long for a line goes on in the next
// entry.
constexpr struct {
    double y;
    const char16_t* texto;
} Instrucoes[] = {
    {20, u"a) - Esta coluna destina-se à escrituração das verbas atribuidas exclusivamente ao serviço a que este "
         u"mapa se refere e que deverão ser do Orçamento da Z.E.V. depois de corrigidas em "},
    {25, u"harmonia com as alterações posteriores. "},
    {30, u"b) - Nesta coluna deverão ser escrituradas pelo iliquido, isto é, sem deduções de qualquer natureza, as "
         u"importâncias processadas e autorizadas para pagamento."},
    {35, u"c) - Esta coluna é destinada ao lançamento das importâncias relativas a possiveis anulações efectuadas "
         u"nas autorizações de pagamento."},
    {40, u"d) - Esta coluna destina-se à  escrituração das quantias respeitantes às reposições efectuadas até 31 de "
         u"Dezembro ou ainda posteriormente, caso devam sê-lo por virtude de despacho "},
    {45, u"ministrial, não compreendendo os saldos repostos no Tesouro pelos serviços com autonomia administrativa e "
         u"que resultem dos excedentes das dotações orçamentais privativas. "},
    {50, u"e) - Nesta coluna escritura-se as importâncias autorizadas depois de deduzidas as respectivas reposições "
         u"e anulações quando porventura as tenha havido."},
    {55, u"f) - Esta coluna destina-se apenas às despesas directamente pelos serviços, quer dizer, não devem ser "
         u"inscritas nela as despesas que, embora processadas pelo serviço, tenham sido "},
    {60, u"pagas por outras entidades."},
    {65, u"g) - A assinatura do funcionário que superintende no serviço deverá ser autenticada com o respectivo "
         u"selo branco, bem visível."},
    {75, u"NOTAS"},
    {80, u"A importâncias a mencionar relativamente a cada rubrica deverão sê-lo pela totalidade anual."},
    {85, u"No espaço reservado às Observações deverá o serviço prestar todos os esclarecimentos julgados úteis, "
         u"relativamente às quantias descritas no anverso."},
    {90, u"As emendas e razuras deverão ser ressalvadas pelo funcionário que subscreve o mapa."},
};

// The ruled box of the instructions page.
constexpr double TopoObservacoes = 100;
// The box ends at 100 + 126 = 226. Rules every 5 from y 106 meet that edge exactly, the 25th
// falling on 226; another height would leave a partial line at the foot.
constexpr double AlturaObservacoes = 126;

QString texto(const char16_t* t) { return QString::fromUtf16(t); }

// Keeps references to the printer and the data, so both must outlive it. The map has to be drawn
// before the instructions, whose boxes rely on the frame settings made by the map's header.
class Desenho {
public:
    Desenho(cPrinter& prt, const Dados& d) : prt_(prt), d_(d) {}

    void mapa(const MapaTribunal::Mapa& mapa)
    {
        Ampulheta ampulheta;
        int linha = CabMapaTribunal();
        prt_.setInicialLine(linha);
        QString programa;
        QString divisao;
        bool primeira = true;
        for (const MapaTribunal::Linha& l : mapa.linhas) {
            // A key shows where its group begins and on a page's first row.
            const bool novoPrograma = primeira || l.programa != programa;
            // A new programme also starts a new division, even when the division's code is the
            // same as in the row before.
            const bool novaDivisao = novoPrograma || l.divisao != divisao;
            // Rows only move down from the first body line, so a row stands on it just when it
            // opens a page.
            const bool inicioPagina = linha == PrimeiraLinha;
            primeira = false;
            programa = l.programa;
            divisao = l.divisao;
            prt_.PFont(Times, 9);
            if (novoPrograma || inicioPagina)
                prt_.C(l.programa, linha + AlturaLinha, 0, 15);
            if (novaDivisao || inicioPagina)
                prt_.C(l.divisao, linha + AlturaLinha, 15, 30);
            // The boxes are drawn even where a key is left out, so the columns stay ruled through
            // a group.
            for (double x : {0, 15, 30})
                prt_.PBox(linha, x, 15, AlturaLinha, 1);
            prt_.C(l.economico, linha + AlturaLinha, 30, 45);
            valores(l.figuras, linha);
            // This runs after the last row too, so the TOTAL may find itself on a page just
            // opened; it then stands 2 below the header.
            linha = SaltoMapa(linha, AlturaLinha);
        }
        // The TOTAL row leaves room for the signature block above it.
        int total = linha + 2;
        // The row must end at MY - 35 or above, 5 clear of the signature's date line. With MY 280
        // the limit is 245: a next line of 235 gives 237 + 5 = 242 and fits, while 240 gives 247
        // and turns the page.
        if (total + AlturaLinha > prt_.MY() - 35) {
            prt_.PNP();
            total = CabMapaTribunal();
        }
        prt_.PFont(Times, 9, true);
        prt_.PBox(total, 0, 45, AlturaLinha, 1);
        prt_.C(QStringLiteral("TOTAL"), total + AlturaLinha, 0, 45);
        // The totals go through the same drawing as the rows, which keeps them under their
        // columns.
        valores(mapa.totais, total);
        assinatura();
    }

    void instrucoes()
    {
        const double mx = prt_.MX();
        prt_.PFont(Times, 12, true);
        prt_.C(QStringLiteral("INSTRUÇÕES"), 10, 0, mx);
        prt_.PFont(Times, 7);
        for (const auto& [y, t] : Instrucoes)
            prt_.L(texto(t), y, 0);
        prt_.PBox(TopoObservacoes, 0, mx, AlturaObservacoes, 1);
        prt_.PFont(Times, 10, true);
        prt_.L(QStringLiteral("Observações"), 105, 2);
        const double fundo = TopoObservacoes + AlturaObservacoes;
        // The arguments are y and x of one end, then of the other: this is the upright rule at x
        // 20, down to the foot of the box.
        prt_.PLine(106, 20, fundo, 20, 1);
        for (double y = 106; y <= fundo; y += 5)
            prt_.PLine(y, 0, y, mx, 1);
        assinatura();
    }

private:
    // Draws the header of a map page and returns its first body line. It leaves Times 9 and the
    // box settings in force for the rows that follow.
    int CabMapaTribunal()
    {
        const double mx = prt_.MX();
        CabecalhoMapa::abre(prt_, CabecalhoMapa::xCentrado(prt_.MX()), d_.cab1);
        // The opening leaves Arial 12 bold in force, so the font is set again for these lines.
        prt_.PFont(Arial, 12);
        prt_.L(QStringLiteral("Secretaria : ") + d_.cab2, 42, 0, mx);
        prt_.PFont(Arial, 11);
        prt_.L(QStringLiteral("Serviço / Departamento : ") + d_.cab3, 47, 0, mx);
        prt_.PFont(Arial, 10, true);
        prt_.C(QStringLiteral("Ano de ") + d_.ano, 58, 0, mx);
        prt_.C(QStringLiteral("Mapa da Despesa em conta do Capítulo ") + d_.capitulo +
                   QStringLiteral(" do Orçamento da Z.E.V."),
               64, 0, mx);
        prt_.PFont(Times, 9);
        CabecalhoMapa::caixas(prt_);
        for (const CaixaCabecalho& c : Caixas) {
            prt_.PBox(c.y, c.x, c.largura, c.altura, 1);
            prt_.M(texto(c.titulo), c.yTitulo, c.xTitulo, std::nullopt, c.larguraTitulo, 1);
            // Only amount columns have a letter; it stands on the lower edge of the box, centred
            // between its sides.
            if (c.letra)
                prt_.C(texto(c.letra), PrimeiraLinha, c.x, c.x + c.largura);
        }
        return PrimeiraLinha;
    }

    // The line after a step, or the first body line of a new page under its
    // header once that reaches MY - 30.
    int SaltoMapa(int linha, int passo)
    {
        const int seguinte = linha + passo;
        // With MY 280, a row at 240 is followed by one at 245, but the next step gives 250, which
        // is not below the limit, and a new page begins.
        if (seguinte < prt_.MY() - 30)
            return seguinte;
        prt_.PNP();
        return CabMapaTribunal();
    }

    // Figures are placed by index, so the order of the Coluna values must match the boxes from (a)
    // to (f): index 2 gives x = 45 + 44 = 89, the box of (c).
    void valores(const MapaTribunal::Figuras& f, int linha)
    {
        for (std::size_t c = 0; c < f.size(); ++c) {
            const double x = XValores + LarguraValor * double(c);
            prt_.PBox(linha, x, LarguraValor, AlturaLinha, 1);
            // Text stands on the lower edge of the row, hence the added height. For (a) the x
            // passed is 45 + 22 - 1 = 66 and the room 20.
            prt_.rAjustado(Diversos.FDNum(f[c], 2), linha + AlturaLinha, x + LarguraValor - 1, LarguraValor - 2);
        }
    }

    // Placed from the foot of the page, whatever the number of rows, and centred between x 80 and
    // 170. It appears on the map's last page and on the instructions page, not on the pages
    // between.
    void assinatura()
    {
        const int my = prt_.MY();
        prt_.PFont(Times, 10);
        prt_.C(d_.local + QStringLiteral(" , ") + dataPorExtenso(d_.dataEmissao), my - 30, 80, 170);
        prt_.C(d_.responsavel, my - 20, 80, 170);
    }

    cPrinter& prt_;
    const Dados& d_;
};

} // namespace

QString dataPorExtenso(const QString& dataAMD) { return EDivDatas::dataPorExtenso(dataAMD); }

void desenha(cPrinter& prt, const Dados& dados, const MapaTribunal::Mapa& mapa)
{
    Desenho d(prt, dados);
    d.mapa(mapa);
    // The map leaves its last page open after the signature, so the instructions need a new one.
    prt.PNP();
    d.instrucoes();
}

} // namespace ImpressaoMapaTribunal
