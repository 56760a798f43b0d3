#include "sheets/ui/ImpressaoConteudoA3.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/cPrinter.h"
#include "sheets/ui/NovaPaginaFolha.h"

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

struct Regra {
    double x1, y1, x2, y2;
};

// The frames of the two halves and the feet of their header bands.
constexpr Regra Molduras[] = {{8, 10, 196, 10},    {213, 10, 399, 10},  {8, 10, 8, 270},    {196, 10, 196, 270},
                              {8, 270, 196, 270},  {213, 270, 399, 270}, {213, 10, 213, 270}, {399, 10, 399, 270},
                              {8, 30, 196, 30},    {213, 30, 399, 30}};

// Under the band titles, and between the columns.
constexpr Regra Divisorias[] = {{8, 20, 76, 20},     {213, 20, 350, 20},  {18, 20, 18, 270},   {29, 20, 29, 270},
                                {39, 20, 39, 270},   {49, 20, 49, 270},   {66, 20, 66, 270},   {76, 10, 76, 270},
                                {171, 10, 171, 270}, {238, 20, 238, 270}, {260, 10, 260, 270}, {290, 20, 290, 270},
                                {320, 20, 320, 270}, {350, 10, 350, 270}};

struct Titulo {
    const char* texto;
    double x, y;
};

// The titles before the level labels, and those after the fifth.
constexpr Titulo TitulosAntes[] = {{"Nºord", 9, 27}, {"Classificação orçamental", 21, 16}};
constexpr Titulo TitulosDepois[] = {{"Descrição orçamental, nome e residência do interessado", 80, 27},
                                    {"Nºfiscal de", 173, 21},
                                    {"Contribuinte", 173, 27},
                                    {"Referência do Documento", 217, 16},
                                    {"I m p o r t â n c i a s", 286, 17},
                                    {"N I B", 371, 19},
                                    {"ou Averbamento de Pagamento", 352, 27},
                                    {"Nº da factura", 215, 27},
                                    {"Data", 245, 27},
                                    {"Parciais por", 263, 25},
                                    {"interessado", 263, 28},
                                    {"Soma por", 294, 25},
                                    {"interessado", 294, 28},
                                    {"Totais por", 325, 25},
                                    {"dotações ", 325, 28}};

// Body lines start at this position below the page origin; a text stands
// 1 mm lower. The last line of a page is at 262: the 40th row of the form
// holds only the carry or sum row, at 269.
constexpr int16_t PrimeiraLinha = 34;
constexpr int16_t UltimaLinha = 263;
constexpr int16_t PassoLinha = 6;
constexpr double LinhaSoma = 269;

// The x of the five code pieces, chapter first; with the code shortened the
// chapter is left out and division and subdivision move left.
constexpr double PedacosCompletos[] = {19, 30, 40, 50, 67};
constexpr double PedacosCurtos[] = {-1, 19, 30, 50, 67};

QString valor(Montante m) { return Diversos.FDNum(m, 2); }

// The three amount columns: where their amounts end (1 mm left of it) and
// their left rule.
struct ColunaValor {
    double x, regra;
};
constexpr ColunaValor Parciais{289, 260};
constexpr ColunaValor Somas{319, 290};
constexpr ColunaValor Dotacoes{348, 320};

// An amount in its column, fitted between the column's rules when wider.
void imprimeValor(cPrinter& prt, Montante m, double y, ColunaValor c)
{
    prt.rAjustado(valor(m), y, c.x, c.x - 1 - c.regra);
}

// One body line, its fonts chosen in the order of its columns, so that the
// font left in force is the one a carry row after the line is printed in.
void imprimeLinha(cPrinter& prt, const ConteudoA3::Linha& l, int16_t linha, bool contaCompleta, bool cortaSubContas)
{
    using Tipo = ConteudoA3::Tipo;
    const double y = linha + 1;
    if (l.ordem) {
        prt.PFont(Fonte, 10);
        prt.L(Diversos.Zerar(QString::number(*l.ordem), 3), y, 9);
    }
    if (l.tipo == Tipo::SubConta || l.tipo == Tipo::Rubrica) {
        prt.PFont(Fonte, 10, l.tipo == Tipo::Rubrica);
        const auto pedacos = ConteudoA3::pedacosConta(l.conta);
        const double* x = contaCompleta ? PedacosCompletos : PedacosCurtos;
        for (std::size_t i = 0; i < pedacos.size(); ++i)
            if (x[i] >= 0)
                prt.L(u' ' + pedacos[i], y, x[i]);
    }
    switch (l.tipo) {
    case Tipo::SubConta:
        if (cortaSubContas)
            prt.L(l.descricao, y, 77, 92);
        else
            prt.L(l.descricao, y, 77);
        break;
    case Tipo::Rubrica:
    case Tipo::Morada:
    case Tipo::CodPostal:
        prt.L(l.descricao, y, 77, 92);
        break;
    case Tipo::Interessado:
        prt.PFont(Fonte, 10, true);
        prt.L(l.descricao, y, 77, 92);
        prt.PFont(Fonte, 10);
        break;
    case Tipo::Documento:
        prt.L(l.descricao, y, 77);
        break;
    case Tipo::Tesouraria:
        prt.PFont(Fonte, 9, true);
        prt.L(l.descricao, y, 77);
        prt.PFont(Fonte, 10);
        break;
    case Tipo::Vazia:
        break;
    }
    if (l.contrib)
        prt.L(*l.contrib, y, 172);
    if (l.numero)
        prt.L(*l.numero, y, 214);
    if (l.data)
        prt.L(QStringLiteral("  ") + Diversos.GData(*l.data), y, 239);
    if (l.parcial)
        imprimeValor(prt, *l.parcial, y, Parciais);
    if (l.nib) {
        prt.PFont(Fonte, 9);
        prt.L(*l.nib, y, 351);
        prt.PFont(Fonte, 10);
    }
    if (l.soma)
        imprimeValor(prt, *l.soma, y, Somas);
    if (l.dotacao)
        imprimeValor(prt, *l.dotacao, y, Dotacoes);
}

} // namespace

ImpressaoConteudoA3::ImpressaoConteudoA3(cPrinter& prt, const OpcoesImpressaoFolha& opcoes,
                                         const ConfiguraFolha& configura)
    : prt_(prt)
    , opcoes_(opcoes)
    , configura_(configura)
{
}

void ImpressaoConteudoA3::imprime(const CCRubricas& arvore)
{
    const ConteudoA3 conteudo = ConteudoA3::monta(arvore, {opcoes_.imprimeCapDivisao, opcoes_.parciaisUmDocumento},
                                                  configura_.local, configura_.tcontrib);
    if (opcoes_.ignoraMargens)
        prt_.SetMargens(0, 0, 0, 0, 0, 0);
    CabConteudoA3();
    int16_t linha = PrimeiraLinha;
    for (std::size_t i = 0; i < conteudo.linhas.size(); ++i) {
        const ConteudoA3::Linha& l = conteudo.linhas[i];
        imprimeLinha(prt_, l, linha, opcoes_.contaCompleta, opcoes_.imprimeCapDivisao);
        if (i + 1 < conteudo.linhas.size())
            linha = TransporteA3(linha, PassoLinha, l.totais);
    }

    prt_.PFont(Fonte, 10);
    prt_.L(QStringLiteral(" SOMA") + QString(90, u'.') + u':', LinhaSoma, 77);
    if (opcoes_.imprimeParciais) {
        imprimeValor(prt_, conteudo.soma.parciais, LinhaSoma, Parciais);
        imprimeValor(prt_, conteudo.soma.somas, LinhaSoma, Somas);
    }
    imprimeValor(prt_, conteudo.soma.dotacoes, LinhaSoma, Dotacoes);
}

int16_t ImpressaoConteudoA3::TransporteA3(int16_t Linha, int16_t Passo, const ConteudoA3::Totais& totais)
{
    int16_t nova = int16_t(Linha + Passo);
    if (nova > UltimaLinha) {
        // In the font the last line left: bold after a heading's title.
        prt_.L(QStringLiteral(" TRANSPORTE...............................:"), LinhaSoma, 77);
        if (opcoes_.imprimeParciais) {
            imprimeValor(prt_, totais.parciais, LinhaSoma, Parciais);
            imprimeValor(prt_, totais.somas, LinhaSoma, Somas);
        }
        imprimeValor(prt_, totais.dotacoes, LinhaSoma, Dotacoes);
        novaPaginaFolha(prt_, opcoes_.ignoraMargens);
        CabConteudoA3();
        nova = PrimeiraLinha;
    }
    prt_.PFont(Fonte, 10);
    return nova;
}

void ImpressaoConteudoA3::CabConteudoA3()
{
    prt_.PFont(Fonte, 10);
    prt_.L(QStringLiteral("Visto: ") + configura_.responsavel, 6, 12);

    for (const Regra& r : Molduras)
        prt_.PLine(r.y1, r.x1, r.y2, r.x2, 3);
    for (const Regra& r : Divisorias)
        prt_.PLine(r.y1, r.x1, r.y2, r.x2, 2);

    prt_.PFont(Fonte, 8, true);
    for (const Titulo& t : TitulosAntes)
        prt_.L(QString::fromUtf8(t.texto), t.y, t.x);
    prt_.L(ConfDescCap, 27, 19);
    prt_.L(ConfDescDiv, 27, 31);
    prt_.L(ConfDescSubdiv, 27, 42);
    prt_.L(ConfDescCodigo, 27, 52);
    prt_.PFont(Fonte, 6, true);
    prt_.L(ConfDescAlinea, 27, 67);
    prt_.PFont(Fonte, 8, true);
    for (const Titulo& t : TitulosDepois)
        prt_.L(QString::fromUtf8(t.texto), t.y, t.x);

    // 39 thin rules close 40 body rows of 6 mm with the frames' feet.
    for (int n = 1; n <= 39; ++n) {
        const double y = 36 + 6 * (n - 1);
        prt_.PLine(y, 8, y, 196, 1);
        prt_.PLine(y, 213, y, 399, 1);
    }
}
