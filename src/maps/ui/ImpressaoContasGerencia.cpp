#include "maps/ui/ImpressaoContasGerencia.h"

#include "maps/ui/CabecalhoMapa.h"

#include "controls/EDiv.h"
#include "printing/cPrinter.h"

namespace ImpressaoContasGerencia {

namespace {

using ContasGerencia::Descontos;
using ContasGerencia::Rubrica;

const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");

// The layout was drawn around a 10 mm picture at x 93.
constexpr double XLogotipo = 93;

constexpr double LarguraColuna = 30.1;
constexpr double AlturaCabecalhoColuna = 10;
constexpr double AlturaColuna = 185;

// The six columns: their x and heading, and the bottom of the heading's
// first line below the top of the column headings.
struct Coluna {
    double x;
    const char16_t* titulo;
    double primeiraLinha;
};
// The withholding columns stand at whole millimetres: 60.2 rounded, then
// each the whole number nearest to the last plus 30.1.
constexpr Coluna Colunas[] = {
    {0, u"Autoriz. Pag. Nº", 7},
    {30.1, u"Ilíquido", 7},
    {60, u"Caixa Geral de Aposentações", 5},
    {90, u"Caixa de Previdência", 5},
    {120, u"Depósito de Garantia e Cauções", 5},
    {150, u"Imposto de Rendimento de Pessoas Singulares", 5},
};

// Where the amounts end (1 mm left of these x): the gross, then kinds 1 to 4.
// Each has the room up to its column's left rule.
constexpr double XIliquido = 57;
constexpr double XDescontos[ContasGerencia::TiposDesconto] = {87, 117.1, 147.2, 177.3};
constexpr int ColunaIliquido = 1;
constexpr int PrimeiraColunaDesconto = 2;

constexpr int AlturaLinha = 4;
// A body line below this y goes on the next page.
constexpr int UltimaLinha = 250;
// The totals line of a page, whatever the height of its last body line.
constexpr int LinhaTotais = 258;

class Desenho {
public:
    Desenho(cPrinter& prt, const Dados& d) : prt_(prt), d_(d) {}

    void mapa(const std::vector<Rubrica>& rubricas)
    {
        pagina_ = 1;
        bool primeira = true;
        for (const Rubrica& r : rubricas) {
            if (!primeira) {
                prt_.PNP();
                ++pagina_;
            }
            primeira = false;
            rubrica_ = &r;
            int y = CabMapaGerencia();
            Montante iliquido;
            Descontos descontos;
            for (const ContasGerencia::Folha& f : r.folhas) {
                if (y > UltimaLinha)
                    y = quebra(iliquido, descontos);
                prt_.L(f.numero, y, 5);
                valores(f.iliquido, f.descontos, y);
                iliquido += f.iliquido;
                for (std::size_t t = 0; t < descontos.size(); ++t)
                    descontos[t] += f.descontos[t];
                y += AlturaLinha;
            }
            totais(QStringLiteral("Total :"), iliquido, descontos, LinhaTotais);
        }
    }

private:
    // "Sub Total :" at the foot, a new page, "Transporte :" on the rule under
    // its column headings; the first body line under it.
    int quebra(Montante iliquido, const Descontos& descontos)
    {
        totais(QStringLiteral("Sub Total :"), iliquido, descontos, LinhaTotais);
        prt_.PNP();
        ++pagina_;
        const int y = CabMapaGerencia() - 5;
        totais(QStringLiteral("Transporte :"), iliquido, descontos, y);
        return y + 5;
    }

    void totais(const QString& texto, Montante iliquido, const Descontos& descontos, int y)
    {
        prt_.PFont(Times, 10, true);
        prt_.L(texto, y, 5);
        valores(iliquido, descontos, y);
        prt_.PFont(Times, 10);
    }

    // The gross always, a withholding only when it is not zero.
    void valores(Montante iliquido, const Descontos& descontos, int y)
    {
        valor(iliquido, y, XIliquido, ColunaIliquido);
        for (std::size_t t = 0; t < descontos.size(); ++t)
            if (!descontos[t].zero())
                valor(descontos[t], y, XDescontos[t], PrimeiraColunaDesconto + int(t));
    }

    void valor(Montante v, int y, double x, int coluna)
    {
        prt_.rAjustado(Diversos.FDNum(v, 2), y, x, x - 1 - Colunas[coluna].x);
    }

    // The page layout for the current heading; the first body line.
    int CabMapaGerencia()
    {
        const double mx = prt_.MX();
        CabecalhoMapa::abre(prt_, XLogotipo, d_.cab[0]);
        prt_.PFont(Arial, 12, true);
        prt_.C(d_.cab[1], 32, 0, mx);
        prt_.PFont(Arial, 10, true);
        prt_.C(d_.cab[2], 37, 0, mx);
        prt_.C(d_.cab[3], 42, 0, mx);
        int b = 42;
        if (!d_.cab[4].trimmed().isEmpty()) {
            prt_.C(d_.cab[4], 47, 0, mx);
            b = 47;
        }

        prt_.PFont(Times, 10, true);
        prt_.M(QStringLiteral("Documentos de Despesa - Outros"), b + 5, 0, 5, mx, 7);
        prt_.M(QStringLiteral("Gerência deste ") + Diversos.DataExtenso(d_.dataInicial) + QStringLiteral(" a ") +
                   Diversos.DataExtenso(d_.dataFinal),
               b + 13, 0, 5, mx, 7);
        CabecalhoMapa::caixas(prt_);

        // The classification: labels, then the heading's code cut in parts
        // and its title.
        const QString& conta = rubrica_->conta;
        const QString classificacao[2][4] = {
            {QStringLiteral("Cap."), QStringLiteral("Div."), QStringLiteral("SDiv."),
             QStringLiteral("Classificação Económica")},
            {conta.mid(0, 2), conta.mid(3, 2), conta.mid(6, 2),
             conta.mid(9) + QStringLiteral(" - ") + rubrica_->titulo},
        };
        for (int linha = 0; linha < 2; ++linha) {
            const double y = b + 18 + 6 * linha;
            for (int i = 0; i < 3; ++i) {
                prt_.PBox(y, 10 * i, 10, 6, 1, 0, 0);
                prt_.M(classificacao[linha][i], y, 10 * i + 2, 6, 10, 7);
            }
            prt_.PBox(y, 30, mx - 38, 6, 1, 0, 0);
            prt_.M(classificacao[linha][3], y, 32, 6, std::nullopt, 6);
        }

        prt_.PFont(Times, 9);
        prt_.PFont(Times, 8, true);
        for (const Coluna& c : Colunas) {
            prt_.PBox(b + 32, c.x, LarguraColuna, AlturaCabecalhoColuna, 1, 0, 0);
            prt_.PBox(b + 32, c.x, LarguraColuna, AlturaColuna, 1, 0, 0);
            prt_.M(QString::fromUtf16(c.titulo), b + 32 + c.primeiraLinha, c.x, std::nullopt, LarguraColuna, 7);
        }
        prt_.PFont(Times, 9);
        prt_.PLine(b + 47, 0, b + 47, mx - 8, 1);

        prt_.PFont(Times, 7);
        prt_.PLine(253, 0, 253, mx - 8, 1);
        prt_.L(QStringLiteral("Modelo nº 8"), 263, 0);
        prt_.r(QStringLiteral("Página  ") + QString::number(pagina_), 263, mx - 8);
        prt_.PFont(Times, 10);
        prt_.C(d_.local + QStringLiteral(", ") + Diversos.DataExtenso(d_.dataEmissao), 268);
        prt_.C(QString(46, u'_'), 278);
        prt_.PFont(Times, 10);
        return b + 52;
    }

    cPrinter& prt_;
    const Dados& d_;
    const Rubrica* rubrica_ = nullptr;
    int pagina_ = 1;
};

} // namespace

void desenha(cPrinter& prt, const Dados& dados, const std::vector<Rubrica>& rubricas)
{
    Desenho(prt, dados).mapa(rubricas);
}

} // namespace ImpressaoContasGerencia
