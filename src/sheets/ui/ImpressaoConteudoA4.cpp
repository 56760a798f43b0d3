#include "sheets/ui/ImpressaoConteudoA4.h"

#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "printing/cPrinter.h"

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

// A line whose position would reach this goes on the next page.
constexpr int16_t FimCorpo = 166;

struct Titulo {
    const char* texto;
    int16_t y, x; // from the page origin
};

// In 8 regular: before the level labels, and after them.
constexpr Titulo TitulosAntes[] = {{"Nº", 14, 9}, {"Or-", 20, 9}, {"dem", 25, 9}, {"Classificação orçamental", 14, 16}};
constexpr Titulo TitulosDepois[] = {{"Descrição orçamental / nome,morada e contribuinte", 14, 54},
                                    {"Referen. do docum.", 14, 123},
                                    {"Nº Factura", 21, 120},
                                    {"Data", 21, 138},
                                    {"Importâncias", 14, 173},
                                    {"     Parciais por", 21, 149},
                                    {"       interessado", 24, 148},
                                    {"     Soma por", 21, 173},
                                    {"       interessado", 24, 172},
                                    {"     Totais por", 21, 197},
                                    {"       dotações", 24, 196},
                                    {"Número de conta bancária/", 14, 221},
                                    {"averbamento de pagamento", 20, 221}};

struct Caixa {
    int16_t x, largura, y, altura; // from the page origin
};

// Each column a long box down to 174 under its header cells.
constexpr Caixa Caixas[] = {
    {8, 7, 10, 17},    {8, 7, 10, 164},                                        // supplier number
    {220, 37, 10, 17}, {220, 37, 10, 164},                                     // bank account
    {15, 35, 10, 7},   {15, 35, 17, 10},   {15, 35, 17, 157},                  // classification
    {119, 29, 10, 7},                                                          // document reference
    {148, 72, 10, 7},                                                          // amounts
    {119, 15, 17, 10}, {119, 15, 17, 157},                                     // document number
    {134, 14, 17, 10}, {134, 14, 17, 157},                                     // date
    {148, 24, 17, 10}, {148, 24, 17, 157},                                     // partials
    {172, 24, 17, 10}, {172, 24, 17, 157},                                     // sums
    {196, 24, 17, 10}, {196, 24, 17, 157},                                     // totals
    {50, 69, 10, 17},  {50, 69, 10, 164},                                      // description
};

QString valor(Montante m) { return Diversos.FDNum(m, 2); }

// The three amount columns: where their amounts end (1 mm left of it) and
// their left rule, from the page origin.
struct ColunaValor {
    int16_t x, regra;
};
constexpr ColunaValor Parciais{170, 148};
constexpr ColunaValor Somas{194, 172};
constexpr ColunaValor Dotacoes{218, 196};

// An amount in its column, fitted between the column's rules when wider.
void imprimeValor(cPrinter& prt, Montante m, double y, double origemX, ColunaValor c)
{
    prt.rAjustado(valor(m), y, origemX + c.x, c.x - 1 - c.regra);
}

} // namespace

ImpressaoConteudoA4::ImpressaoConteudoA4(cPrinter& prt, const OpcoesImpressaoFolha& opcoes,
                                         const ConfiguraFolha& configura, int16_t origemX, int16_t origemY)
    : prt_(prt)
    , opcoes_(opcoes)
    , configura_(configura)
    , origemX_(origemX)
    , origemY_(origemY)
{
}

void ImpressaoConteudoA4::imprime(const CCRubricas& arvore)
{
    const ConteudoA4 conteudo =
        ConteudoA4::monta(arvore, {opcoes_.imprimeCapDivisao, opcoes_.parciaisUmDocumento}, configura_.local,
                          configura_.tcontrib);
    CabConteudoA4();
    int16_t linha = int16_t(origemY_ + 20);
    // Whether the last advance opened a new page.
    bool quebrou = false;
    for (const ConteudoA4::Linha& l : conteudo.linhas) {
        if (l.recua > 0 && !quebrou)
            linha = int16_t(linha - l.recua);
        imprimeLinha(l, linha);
        if (l.passo > 0) {
            const int16_t seguinte = int16_t(linha + l.passo);
            linha = TransporteA4(linha, l.passo, l.totais);
            quebrou = linha != seguinte;
        }
    }
    pe(QStringLiteral("SOMA") + QString(92, u'.') + u':', conteudo.soma);
}

void ImpressaoConteudoA4::imprimeLinha(const ConteudoA4::Linha& l, int16_t linha)
{
    using Tipo = ConteudoA4::Tipo;
    const double x = origemX_;
    // A body line at position `linha` has its text bottom 3 mm below the
    // origin added to it.
    const double y = origemY_ + linha + 3;
    // Each entry sets the fonts it prints in, but for the Treasury's first
    // line, which keeps the one in force.
    switch (l.tipo) {
    case Tipo::SubConta:
        prt_.PFont(Fonte, 8);
        prt_.L(l.conta, y, x + 17);
        prt_.L(l.texto, y, x + 52);
        break;
    case Tipo::Rubrica:
        prt_.PFont(Fonte, 8, true);
        prt_.L(l.conta, y, x + 17);
        prt_.L(l.texto, y, x + 52);
        prt_.PLine(linha + 15, x + 8, linha + 15, x + 257, 1);
        prt_.PFont(Fonte, 8);
        break;
    case Tipo::Interessado:
    case Tipo::Tesouraria:
        if (l.tipo == Tipo::Interessado)
            prt_.PFont(Fonte, 8);
        prt_.L(Diversos.Zerar(QString::number(l.ordem.value_or(0)), 3), y, x + 9);
        prt_.L(l.texto, y, x + 52);
        break;
    case Tipo::Endereco:
        prt_.PFont(Fonte, 8);
        prt_.L(l.texto, y, x + 52);
        break;
    case Tipo::Contribuinte:
        prt_.PFont(Fonte, 8, true);
        prt_.L(l.texto, y, x + 52);
        prt_.PFont(Fonte, 8);
        break;
    case Tipo::Documento:
        prt_.PFont(Fonte, 7);
        if (!l.texto.isEmpty())
            prt_.L(l.texto, y, x + 52);
        if (l.numero)
            prt_.L(*l.numero, y, x + 120);
        prt_.L(Diversos.GData(l.data), y, x + 135);
        if (l.parcial)
            imprimeValor(prt_, *l.parcial, y, x, Parciais);
        break;
    case Tipo::Fecho:
        prt_.PFont(Fonte, 7, true);
        imprimeValor(prt_, l.soma.value_or(Montante()), y, x, Somas);
        prt_.PFont(Fonte, 6);
        prt_.L(l.nib, y, x + 221);
        prt_.PFont(Fonte, 7);
        break;
    case Tipo::Separador:
        prt_.PLine(origemY_ + linha + 1, x + 8, origemY_ + linha + 1, x + 257, 1);
        break;
    case Tipo::Total:
        prt_.PFont(Fonte, 7, true);
        imprimeValor(prt_, l.dotacao.value_or(Montante()), y, x, Dotacoes);
        prt_.PFont(Fonte, 7);
        break;
    case Tipo::ContribuinteTesouraria:
        prt_.PFont(Fonte, 7, true);
        prt_.L(l.texto, y, x + 52);
        imprimeValor(prt_, l.dotacao.value_or(Montante()), y, x, Dotacoes);
        prt_.PFont(Fonte, 7);
        break;
    }
}

void ImpressaoConteudoA4::pe(const QString& rotulo, const ConteudoA4::Totais& totais)
{
    const double x = origemX_;
    const double yPe = origemY_ + 172;
    prt_.PLine(origemY_ + 168, x + 8, origemY_ + 168, x + 257, 2);
    prt_.L(rotulo, yPe, x + 52);
    prt_.PFont(Fonte, 7, true);
    if (opcoes_.imprimeParciais) {
        imprimeValor(prt_, totais.parciais, yPe, x, Parciais);
        imprimeValor(prt_, totais.somas, yPe, x, Somas);
    }
    imprimeValor(prt_, totais.dotacoes, yPe, x, Dotacoes);
}

int16_t ImpressaoConteudoA4::TransporteA4(int16_t Linha, int16_t Passo, const ConteudoA4::Totais& totais)
{
    const int16_t nova = int16_t(Linha + Passo);
    if (nova < FimCorpo)
        return nova;
    // The label in the font in force when the advance was asked for.
    pe(QStringLiteral("Transporte") + QString(61, u'.') + u':', totais);
    prt_.PFont(Fonte, 7);
    prt_.PNP();
    CabConteudoA4();
    prt_.PFont(Fonte, 8);
    return int16_t(origemY_ + 23);
}

void ImpressaoConteudoA4::CabConteudoA4()
{
    const double x = origemX_;
    const double y = origemY_;
    // The two "Visto" lines stand at a fixed height, whatever the origin.
    prt_.PFont(Fonte, 10);
    prt_.L(QStringLiteral("Visto: ") + opcoes_.responsavel, 8, x + 8);
    prt_.L(QString(41, u'.'), 17, x + 8);

    prt_.PFont(Fonte, 8);
    for (const Titulo& t : TitulosAntes)
        prt_.L(QString::fromUtf8(t.texto), y + t.y, x + t.x);
    prt_.PFont(Fonte, 7);
    prt_.L(QStringList{ConfDescCap, ConfDescDiv, ConfDescSubdiv, ConfDescCodigo, ConfDescAlinea}.join(u' '), y + 21,
           x + 16);
    prt_.PFont(Fonte, 8);
    for (const Titulo& t : TitulosDepois)
        prt_.L(QString::fromUtf8(t.texto), y + t.y, x + t.x);

    for (const Caixa& c : Caixas)
        prt_.PBox(y + c.y, x + c.x, c.largura, c.altura, 1, 0, 0);
}
