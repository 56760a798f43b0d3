/*
 * Lays out a landscape listing in up to two parts: a list of suppliers, then a map with a heading,
 * the documents and a total for each one. Both descriptions start from comum and change only what
 * differs. The rows choose their layout by number, so the formats of each part have to stand in
 * the order of the Formato enum, and the cells given to linha in the order of the numbers given to
 * texto. partes pairs each description with its own rows.
 */
#include "ledger/ui/ImpressaoMapaRecapitulativo.h"

#include "controls/EDiv.h"
#include "printing/ControloImpressao.h"
#include "printing/FonteImpressao.h"

#include <QFontMetricsF>

namespace ImpressaoMapaRecapitulativo {

namespace {

using MapaRecapitulativo::Documento;
using MapaRecapitulativo::Fornecedor;
using MapaRecapitulativo::Rosto;

// The formats of both parts; a row that prints nothing still has its break
// tested.
enum Formato { Registo, Oculto, NomeFornecedor, TotalFornecedor };

// celula is an index into the row's cells; -1 marks a text that comes from rotulo instead. Without
// largura no width is set.
TextoRegisto texto(int celula, double x, std::optional<double> largura = {})
{
    TextoRegisto t;
    t.celula = celula;
    t.x = x;
    t.largura = largura;
    return t;
}

// Takes a copy and returns it, as aDireita does, so that calls can be nested around texto.
TextoRegisto comTamanho(TextoRegisto t, double tamanho, bool negrito = false)
{
    t.tamanho = tamanho;
    t.negrito = negrito;
    return t;
}

TextoRegisto aDireita(TextoRegisto t)
{
    t.aDireita = true;
    return t;
}

// A column only titles the header: the rows are records of their own.
ColunaListagem coluna(const QString& titulo, double x, bool direita = false)
{
    ColunaListagem c;
    c.titulo = titulo;
    c.x = x;
    c.aDireita = direita;
    return c;
}

LinhaListagem linha(Formato formato, std::vector<CelulaListagem> celulas = {})
{
    LinhaListagem l;
    l.formato = formato;
    l.celulas = std::move(celulas);
    return l;
}

DescricaoListagem comum(const QString& entidade)
{
    DescricaoListagem d;
    d.titulo = Titulo;
    d.entidade = entidade;
    d.cabecalho = EstiloCabecalho::Mapa;
    d.paisagem = true;
    d.yReguaCriterios = 25;
    d.yTitulos = 30;
    d.yReguaTitulos = 32;
    d.primeiraLinha = 40;
    // The listing itself adds no carried figures or totals: linhasMapa gives each supplier's total
    // as a row of its own, and the cover list has no amounts.
    d.transporte = TransporteListagem::Nenhum;
    d.temTotais = false;
    d.rodapeAoCancelar = true;
    return d;
}

// A text's width in a font, as the job measures it.
double larguraMm(const QString& texto, const FonteTexto& fonte)
{
    // The division turns the advance from twips into millimetres, the unit of the x positions it
    // is added to.
    return QFontMetricsF(FonteImpressao::qfont(fonte)).horizontalAdvance(texto) / ControloImpressao::TwipsPorMm;
}

} // namespace

DescricaoListagem descricaoRosto(const QString& entidade)
{
    DescricaoListagem d = comum(entidade);
    d.colunas = {coluna(QStringLiteral("Nome do Fornecedor"), 0), coluna(QStringLiteral("Morada"), 60),
                 coluna(QStringLiteral("Cod.Post."), 120),         coluna(QStringLiteral("Localidade"), 140),
                 coluna(QStringLiteral("NºContrib."), 180),        coluna(QStringLiteral("Telefone"), 205)};
    d.margemSalto = 15;
    // Each width given stops 3 mm before the next text: 0 + 57 = 57 before 60, 60 + 63 = 123
    // before 126, and 140 + 37 = 177 before 180.
    FormatoRegisto fornecedor{{texto(0, 0, 57), texto(1, 60, 63), texto(2, 126), texto(3, 140, 37), texto(4, 180),
                               texto(5, 205)},
                              10};
    fornecedor.regua = 5;
    // Registo is index 0 and Oculto index 1, a format with no texts and no height. The cover list
    // has no others, so its rows must not use NomeFornecedor or TotalFornecedor.
    d.formatos = {fornecedor, {{}, 0}};
    return d;
}

std::vector<LinhaListagem> linhasRosto(const MapaRecapitulativo::Resultado& r)
{
    std::vector<LinhaListagem> linhas;
    linhas.reserve(r.rosto.size());
    // Gives one row for each entry. One that was not chosen becomes a hidden row and is not
    // dropped, since dropping it would also drop its break test.
    for (const Rosto& f : r.rosto)
        linhas.push_back(f.escolhido ? linha(Registo, {celulaTexto(f.nome), celulaTexto(f.morada),
                                                     celulaTexto(f.codigoPostal), celulaTexto(f.localidade),
                                                     celulaTexto(f.contribuinte), celulaTexto(f.telefone)})
                                     : linha(Oculto));
    return linhas;
}

DescricaoListagem descricaoMapa(const QString& entidade)
{
    DescricaoListagem d = comum(entidade);
    d.reguaCriterios = false;
    d.colunas = {coluna(QStringLiteral("Nome do Fornecedor"), 0), coluna(QStringLiteral("Contrib."), 65),
                 coluna(QStringLiteral("Data"), 85),               coluna(QStringLiteral("NºFactura"), 105),
                 coluna(QStringLiteral("Total Fact."), 155, true), coluna(QStringLiteral("Nº Folha"), 160),
                 coluna(QStringLiteral("D. Folha"), 180),          coluna(QStringLiteral("Requisições"), 200)};
    d.fonteCorpo.tamanho = 8;
    d.linhaSalto = 175;
    const FormatoRegisto documento{{texto(0, 85), texto(1, 105), aDireita(texto(2, 155)), texto(3, 160),
                                    texto(4, 180), comTamanho(texto(5, 200), 6)},
                                   4};
    FormatoRegisto cabeca{{comTamanho(texto(0, 0, 60), 10), comTamanho(texto(1, 65), 10)}, 4};
    // A heading may therefore end a page: one at 172 takes 4 mm, and the document after it, at
    // 176, is past 175 and opens the next page.
    cabeca.semSalto = true;
    TextoRegisto rotulo = comTamanho(texto(-1, 90), 10, true);
    rotulo.rotulo = QStringLiteral("Total do Fornecedor.:");
    rotulo.dy = 2;
    TextoRegisto total = aDireita(comTamanho(texto(0, 155), 10, true));
    total.dy = 2;
    // Its room reaches back to 1 mm past the caption: a wider total is
    // fitted into it.
    FonteTexto fonteRotulo = d.fonteCorpo;
    // Has to repeat the size and weight given to rotulo. The body font is at 8 by now, and
    // measuring with it would make the caption seem shorter and the room for the total too wide.
    fonteRotulo.tamanho = 10;
    fonteRotulo.negrito = true;
    const double fimRotulo = rotulo.x + larguraMm(rotulo.rotulo, fonteRotulo);
    // If the caption is 40 mm wide it ends at 90 + 40 = 130, and the total gets 155 - 1 - 131 = 23
    // mm, measured back from its right edge at 155.
    total.largura = total.x - 1 - (fimRotulo + 1);
    FormatoRegisto fim{{rotulo, total}, 10};
    fim.regua = 6;
    fim.semSalto = true;
    // Follows the Formato enum: Registo, Oculto, NomeFornecedor, TotalFornecedor.
    d.formatos = {documento, {{}, 0}, cabeca, fim};
    return d;
}

std::vector<LinhaListagem> linhasMapa(const MapaRecapitulativo::Resultado& r, bool discriminado)
{
    std::vector<LinhaListagem> linhas;
    for (const Fornecedor& f : r.fornecedores) {
        linhas.push_back(linha(NomeFornecedor, {celulaTexto(f.nome), celulaTexto(f.contribuinte)}));
        // The number of rows does not depend on discriminado: a supplier with 3 documents gives 5
        // rows either way, with the 3 in the middle hidden when the map is not detailed.
        for (const Documento& m : f.documentos)
            linhas.push_back(discriminado ? linha(Registo, {celulaTexto(Diversos.GData(m.dataFactura)),
                                                          celulaTexto(m.numero), m.valor, celulaTexto(m.folha),
                                                          celulaTexto(Diversos.GData(m.dataFolha)),
                                                          celulaTexto(m.requisicoes)})
                                          : linha(Oculto));
        linhas.push_back(linha(TotalFornecedor, {f.total}));
    }
    return linhas;
}

std::vector<ListagemPreparada> partes(const QString& entidade, const MapaRecapitulativo::Resultado& r,
                                      bool discriminado)
{
    std::vector<ListagemPreparada> p;
    // Entries that were not chosen count here too: a list made only of those is still added as a
    // part, with nothing but hidden rows.
    if (!r.rosto.empty())
        p.push_back({descricaoRosto(entidade), linhasRosto(r)});
    p.push_back({descricaoMapa(entidade), linhasMapa(r, discriminado)});
    return p;
}

} // namespace ImpressaoMapaRecapitulativo
