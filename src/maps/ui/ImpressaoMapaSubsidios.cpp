#include "maps/ui/ImpressaoMapaSubsidios.h"

#include "maps/ui/CabecalhoMapa.h"

#include "controls/EDiv.h"
#include "printing/RodapeListagem.h"
#include "printing/cPrinter.h"

#include <algorithm>
#include <cmath>

namespace ImpressaoMapaSubsidios {

namespace {

using MapaSubsidios::Linha;

const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");

constexpr int TopoColunas = 59;
constexpr int AlturaColunas = 10;
// A row's frames begin this far above its line.
constexpr int AcimaDaLinha = 3;
// The line under which a step starts a new page.
constexpr int LimiteLinhas = 20;

struct Coluna {
    int x;
    int largura;
    const char16_t* titulo;
};
constexpr Coluna Colunas[] = {
    {0, 50, u"Entidade Beneficiária"},
    {50, 15, u"NIF"},
    {65, 20, u"Ilha Concelho Freguesia"},
    {85, 30, u"Enquadramento Legal"},
    {115, 30, u"Publicação em Jornal Oficial"},
    {145, 60, u"Finalidade"},
    {205, 15, u"Montante Atribuído."},
    {220, 6, u"Cap."},
    {226, 6, u"Div."},
    {232, 10, u"Rubrica"},
    {242, 6, u"Prog."},
    {248, 25, u"Nº Folha e Delegação Contabilidade"},
};
// Where the amount and the totals end (1 mm left of these x). A row's
// amount has the room up to its frame's left rule, a total the room up to
// the end of its caption.
constexpr int FimMontante = 220;
constexpr int FimRotuloTotal = 208;
constexpr int ColunaMontante = 6;

class Desenho {
public:
    Desenho(cPrinter& prt, const Dados& d) : prt_(prt), d_(d) {}

    void documento(const std::vector<Linha>& linhas)
    {
        int y = CabMapaSubs();
        const std::vector<MapaSubsidios::Grupo> grupos = MapaSubsidios::agrupa(linhas);
        Montante geral;
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            const MapaSubsidios::Grupo& grupo = grupos[g];
            for (std::size_t i = grupo.primeira; i < grupo.fim; ++i)
                y = linha(linhas[i], y);
            total(QStringLiteral("Total da Rubrica (") + grupo.rubrica + QStringLiteral(") :"), grupo.total, y);
            geral += grupo.total;
            if (g + 1 < grupos.size())
                y = SaltoMapa(y, d_.quebraPagina ? 9999 : 6);
        }
        if (!d_.quebraPagina) {
            y = SaltoMapa(y, 6);
            total(QStringLiteral("Total Geral :"), geral, y);
        }
        RodapeListagem(prt_, true, QString(), true);
    }

private:
    int CabMapaSubs()
    {
        const int mx = prt_.MX();
        CabecalhoMapa::abre(prt_, CabecalhoMapa::xCentrado(mx), d_.cabecalhos[0]);
        centrado(d_.cabecalhos[1], 32);
        prt_.PFont(Arial, 10, true);
        centrado(d_.cabecalhos[2], 37);
        centrado(d_.cabecalhos[3], 42);
        centrado(d_.cabecalhos[4], 47);
        centrado(QStringLiteral("SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS EM ") + d_.ano, 53);
        prt_.PFont(Times, 7);
        for (const Coluna& c : Colunas)
            CelulaMapa(TopoColunas, c.x, c.largura, AlturaColunas, QString::fromUtf16(c.titulo));
        return PrimeiraLinha;
    }

    // A heading line the settings record leaves blank prints nothing.
    void centrado(const QString& texto, int y)
    {
        if (!texto.isEmpty())
            prt_.C(texto, y, 0, prt_.MX());
    }

    // A framed cell, its text (when it has one) a centred paragraph whose
    // first line stands on the cell's middle.
    void CelulaMapa(int y, int x, int largura, int altura, const QString& texto = {})
    {
        // std::nearbyint rounds a half to the even neighbour.
        const int meio = int(std::nearbyint(altura / 2.0 + y));
        CabecalhoMapa::caixas(prt_);
        prt_.PBox(y, x, largura, altura, 1, 0, 0);
        if (!texto.isEmpty())
            prt_.M(texto, meio, x, std::nullopt, largura, 7);
    }

    // The line after a step, or the first line of a new page once it
    // reaches MY - 20: the footer closes the page, the header opens the next.
    int SaltoMapa(int y, int passo)
    {
        y += passo;
        if (y < prt_.MY() - LimiteLinhas)
            return y;
        novaPagina();
        return CabMapaSubs();
    }

    void novaPagina()
    {
        RodapeListagem(prt_, true, QString(), true);
        prt_.PNP();
    }

    // One row on line y; returns the next row's line.
    int linha(const Linha& l, int y)
    {
        prt_.PFont(Times, 6);
        struct Paragrafo {
            QString texto;
            int x;
            int largura;
        };
        const Paragrafo paragrafos[] = {
            {l.nome, 1, 48},
            {l.contribuinte, 51, 13},
            {MapaSubsidios::textoLocal(l, d_.locais), 66, 18},
            {l.encLegal, 86, 28},
            {l.jof, 116, 28},
            {l.finalidade, 146, 58},
            {l.folhaNum + QStringLiteral(" - ") + d_.local, 249, 25},
        };
        const auto fundo = [&](int linha) {
            int f = 0;
            for (const Paragrafo& p : paragrafos)
                f = std::max(f, prt_.fimParagrafo(p.texto, linha, p.x, p.largura));
            return f;
        };
        // A row whose frames would reach the footer's rule goes whole to
        // the next page, unless it already stands at the top of one.
        if (fundo(y) >= prt_.MY() - AlturaRodapeListagem && y > PrimeiraLinha + AcimaDaLinha) {
            novaPagina();
            y = CabMapaSubs() + AcimaDaLinha;
            prt_.PFont(Times, 6);
        }
        int fim = 0;
        for (const Paragrafo& p : paragrafos)
            fim = std::max(fim, prt_.M(p.texto, y, p.x, std::nullopt, p.largura, 0));
        prt_.rAjustado(Diversos.FDNum(l.valor, 2), y, FimMontante, FimMontante - 1 - Colunas[ColunaMontante].x);
        const MapaSubsidios::PartesRubrica partes = MapaSubsidios::partes(l.rubrica);
        const QString* codigo[] = {&partes.capitulo, &partes.divisao, &partes.rubrica, &partes.programa};
        for (int c = 0; c < 4; ++c) {
            const Coluna& coluna = Colunas[7 + c];
            prt_.C(*codigo[c], y, coluna.x, coluna.x + coluna.largura);
        }
        const int altura = fim - y;
        for (const Coluna& c : Colunas)
            CelulaMapa(y - AcimaDaLinha, c.x, c.largura, altura + AcimaDaLinha);
        return SaltoMapa(SaltoMapa(y, altura), AcimaDaLinha);
    }

    void total(const QString& rotulo, const Montante& valor, int y)
    {
        prt_.PFont(Times, 6, true);
        prt_.r(rotulo, y, FimRotuloTotal);
        prt_.rAjustado(Diversos.FDNum(valor, 2), y, FimMontante, FimMontante - FimRotuloTotal);
        prt_.PFont(Times, 6);
    }

    cPrinter& prt_;
    const Dados& d_;
};

} // namespace

void desenha(cPrinter& prt, const Dados& dados, const std::vector<MapaSubsidios::Linha>& linhas)
{
    Desenho(prt, dados).documento(linhas);
}

} // namespace ImpressaoMapaSubsidios
