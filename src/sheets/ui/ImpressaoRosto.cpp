#include "sheets/ui/ImpressaoRosto.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"
#include "sheets/ui/ModeloRosto.h"
#include "sheets/ui/NovaPaginaFolha.h"

#include <algorithm>
#include <array>

namespace {

using E = ElementoRosto;
using Op = ModeloRosto::Operacao;

// The withholding kinds as the covers name them.
const QString RotulosDesconto[] = {QStringLiteral("Caixa Geral de Aposentações"),
                                   QStringLiteral("Caixa de Previdência"),
                                   QStringLiteral("Depósito de Garantia e Cauções"),
                                   QStringLiteral("Imposto de Rendimento de Pessoas Singulares")};

QString valor(Montante m) { return Diversos.FDNum(m, 2); }

// Draws the elements of one layout on the job's current page.
class DesenhoRosto {
public:
    DesenhoRosto(cPrinter& prt, const ModeloRosto& m)
        : prt_(prt)
        , m_(m)
    {
    }

    void escreve(E e, const QString& texto) { escreve(e, texto, m_[e].y); }

    void escreve(E e, const QString& texto, double y)
    {
        const ModeloRosto::Posicao& p = m_[e];
        if (!p.desenha)
            return;
        prt_.PFont(p.fonte.nome, p.fonte.tamanho, p.fonte.negrito, p.fonte.italico, p.fonte.sublinhado);
        const double x = p.x + m_.deslocamentoX;
        switch (p.operacao) {
        case Op::L:
            prt_.L(texto, y, x);
            break;
        case Op::R:
            prt_.r(texto, y, x);
            break;
        case Op::C:
            prt_.C(texto, y, x, prt_.MX());
            break;
        case Op::M:
            prt_.M(texto, y, x, {}, {}, 0);
            break;
        case Op::Regra:
        case Op::Imagem:
            break;
        }
    }

    // An amount of a right-aligned element: one wider than the room between
    // its end and 1 mm past the text before it on its line (`inicio`, mm
    // before the layout's shift) is fitted into that room.
    void escreveValor(E e, const QString& texto, double y, double inicio)
    {
        const ModeloRosto::Posicao& p = m_[e];
        if (!p.desenha || p.operacao != Op::R) {
            escreve(e, texto, y);
            return;
        }
        prt_.PFont(p.fonte.nome, p.fonte.tamanho, p.fonte.negrito, p.fonte.italico, p.fonte.sublinhado);
        prt_.rAjustado(texto, y, p.x + m_.deslocamentoX, p.x - 1 - (inicio + 1));
    }

    // Where a text of the element ends, in its font, before the layout's
    // shift; the element's x when it is not printed.
    double fim(E e, const QString& texto)
    {
        const ModeloRosto::Posicao& p = m_[e];
        if (!p.desenha || texto.isEmpty())
            return p.x;
        prt_.PFont(p.fonte.nome, p.fonte.tamanho, p.fonte.negrito, p.fonte.italico, p.fonte.sublinhado);
        return p.x + prt_.WidthOfString(texto);
    }

    // The element's fixed text, followed by what the data give it.
    void escreveFixo(E e, const QString& seguinte = {}) { escreve(e, m_[e].texto + seguinte); }

    void risca(E e)
    {
        const ModeloRosto::Posicao& p = m_[e];
        if (p.desenha)
            prt_.PLine(p.y, p.x + m_.deslocamentoX, p.y, p.x2 + m_.deslocamentoX, 1);
    }

    void logotipo(E e)
    {
        // Made once: every job keeps the pictures it is given, and copies of
        // one picture share its pixels.
        static const QImage logotipo = LogotipoImpresso();
        const ModeloRosto::Posicao& p = m_[e];
        if (p.desenha)
            prt_.PDrawImg(prt_.PNewImg(logotipo), p.y, p.x + m_.deslocamentoX, {}, {}, 0);
    }

private:
    cPrinter& prt_;
    const ModeloRosto& m_;
};

} // namespace

ImpressaoRosto::ImpressaoRosto(cPrinter& prt, bool semMargens)
    : prt_(prt)
    , semMargens_(semMargens)
{
}

void ImpressaoRosto::imprime(const ModeloRosto& m, const RostoFolha& v, const ConfiguraFolha& c,
                             const QString& folha, Montante total, const QString& meses, bool contaCompleta)
{
    DesenhoRosto d(prt_, m);

    // Header block: the lines keep their places when some are empty.
    d.logotipo(E::Logotipo);
    const E cabecalhos[] = {E::Cab1, E::Cab2, E::Cab3, E::Cab4, E::Cab5};
    for (std::size_t i = 0; i < c.cab.size(); ++i)
        if (!c.cab[i].isEmpty())
            d.escreve(cabecalhos[i], c.cab[i]);
    d.escreveFixo(E::Contribuinte, c.contribuinte);

    // Control boxes, to be filled in by hand.
    d.escreveFixo(E::Autorizacao);
    d.risca(E::RegraAutorizacao);
    d.escreveFixo(E::NumeroFolha);
    d.risca(E::RegraNumeroFolha);
    d.escreveFixo(E::Conferida);
    d.escreveFixo(E::DataConferida);

    // Payment order, always of the gross amount.
    d.escreve(E::Paragrafo, c.descPagRosto + u' ' + valor(total));
    const std::array<QString, 3> extenso = RostoFolha::linhasExtenso(total);
    d.escreve(E::Extenso1, extenso[0]);
    if (!extenso[1].isEmpty())
        d.escreve(E::Extenso2, extenso[1]);
    if (!extenso[2].isEmpty())
        d.escreve(E::Extenso3, extenso[2]);
    d.escreveFixo(extenso[2].isEmpty() ? E::Interessados : E::InteressadosAposLinha3);
    d.escreveFixo(E::TituloAssinatura1);
    d.risca(E::RegraAssinatura1);
    d.escreve(E::LocalData, c.local + m[E::LocalData].texto + AnoAberto.trimmed());
    d.escreveFixo(E::Cabimento);
    d.escreveFixo(E::ChefeDelegacao);
    d.escreveFixo(E::TituloAssinatura2);
    d.risca(E::RegraAssinaturaEsquerda);
    d.risca(E::RegraAssinaturaDireita);
    d.risca(E::RegraFecho);

    // Sheet line, ending with the expense title.
    d.escreveFixo(E::Ano, AnoAberto.trimmed());
    d.escreveFixo(E::Meses, meses);
    d.escreveFixo(E::Folha, folha + QStringLiteral(" ,para pagamento de despesas - ") + v.tituloDespesa);
    d.risca(E::RegraFolha);

    // Heading table. Rows that do not fit above the closing rules go on to
    // further pages, and the total line follows the last row.
    const E niveis[] = {E::Nivel1, E::Nivel2, E::Nivel3, E::Nivel4, E::Nivel5};
    auto linhas = [&](std::size_t de, std::size_t ate) {
        double y = m.primeiraLinha;
        for (std::size_t i = de; i < ate; ++i, y += m.passoLinha) {
            const RostoFolha::Rubrica& r = v.rubricas[i];
            const std::array<QString, 5> textos = RostoFolha::textosConta(r.conta, contaCompleta);
            double inicio = 0;
            for (std::size_t n = 0; n < textos.size(); ++n) {
                d.escreve(niveis[n], textos[n], y);
                inicio = std::max(inicio, d.fim(niveis[n], textos[n]));
            }
            d.escreveValor(E::ValorRubrica, valor(r.valor), y, inicio);
        }
    };
    auto linhaTotal = [&](std::size_t linhasNaPagina) {
        const double y = m.primeiraLinha + m.passoLinha * double(linhasNaPagina) + m.desvioTotal;
        const QString& rotuloTotal = m[E::RotuloTotal].texto;
        d.escreve(E::RotuloTotal, rotuloTotal, y);
        d.escreveValor(E::ValorTotal, valor(total), y, d.fim(E::RotuloTotal, rotuloTotal));
        if (!m.comDescontos)
            return;
        d.escreveFixo(E::RotuloDescontos);
        double passo = 0;
        for (const RostoFolha::Desconto& desconto : v.descontos) {
            const QString& rotulo = RotulosDesconto[desconto.tipo - 1];
            d.escreve(E::RotuloTipo, rotulo, m[E::RotuloTipo].y + passo);
            d.escreveValor(E::ValorTipo, valor(desconto.valor), m[E::ValorTipo].y + passo,
                           d.fim(E::RotuloTipo, rotulo));
            passo += m.passoLinha;
        }
        const QString& rotuloDescontos = m[E::RotuloTotDescontos].texto;
        d.escreve(E::RotuloTotDescontos, rotuloDescontos, m[E::RotuloTotDescontos].y + passo);
        d.escreveValor(E::ValorTotDescontos, valor(v.totalDescontos), m[E::ValorTotDescontos].y + passo,
                       d.fim(E::RotuloTotDescontos, rotuloDescontos));
        const QString& rotuloLiquido = m[E::RotuloLiquido].texto;
        d.escreve(E::RotuloLiquido, rotuloLiquido, m[E::RotuloLiquido].y + passo);
        d.escreveValor(E::ValorLiquido, valor(total - v.totalDescontos), m[E::ValorLiquido].y + passo,
                       d.fim(E::RotuloLiquido, rotuloLiquido));
    };
    const std::size_t porPagina = std::size_t(std::max(1, m.linhasPorPagina));
    const std::size_t nLinhas = v.rubricas.size();
    const std::size_t naCapa = std::min(nLinhas, porPagina);
    linhas(0, naCapa);
    if (naCapa == nLinhas)
        linhaTotal(naCapa);
    d.risca(E::RegraFecho1);
    d.risca(E::RegraFecho2);

    // Footnotes and footer.
    d.escreveFixo(E::NotaA);
    d.escreveFixo(E::NotaB);
    d.escreveFixo(E::NotaC);
    d.risca(E::RegraNotas);
    if (!c.descRodapeRosto.isEmpty())
        d.escreve(E::Rodape, c.descRodapeRosto);
    d.escreveFixo(E::Modelo);

    for (std::size_t de = naCapa; de < nLinhas; de += porPagina) {
        novaPaginaFolha(prt_, semMargens_);
        const std::size_t ate = std::min(nLinhas, de + porPagina);
        linhas(de, ate);
        if (ate == nLinhas)
            linhaTotal(ate - de);
    }
}
