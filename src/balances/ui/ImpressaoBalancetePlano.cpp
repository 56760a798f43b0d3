/*
 * Builds the description and the lines of the balance on top of the chart listing's own: descricao
 * starts from a ready variant and replaces its titles and columns, and linhas passes linha to
 * linhasDoPlano to make the cells. Coluna ties the two together, since its values index both the
 * columns and the running sums.
 */
#include "balances/ui/ImpressaoBalancetePlano.h"

#include "printing/cPrinter.h"

namespace ImpressaoBalancetePlano {

namespace {

using BalancetePlano::Figuras;

// The columns, in the order of a line's cells; the two before the period
// are summed for the balance and percentage, never printed.
enum Coluna { Codigo, Titulo, Inicial, Revista, Cativos, Executado, Saldo, Percentagem, CativosAntes, ExecutadoAntes };

Montante gasto(const std::vector<Montante>& s)
{
    // The sums are indexed by column, so this adds the same four amounts as Figuras::gasto(), here
    // for a carried or totals line.
    return s[Cativos] + s[Executado] + s[CativosAntes] + s[ExecutadoAntes];
}

std::vector<CelulaListagem> linha(const QString& codigo, const QString& titulo, const Figuras& f)
{
    // The cells must keep the order of Coluna. A new column means a change in the enum, here and
    // in d.colunas, or the totals would read the wrong sum.
    return {celulaTexto(codigo), celulaTexto(titulo), f.inicial,      f.revista(),     f.cativos,
            f.executado,   f.saldo(),     f.percentagem(), f.cativosAntes, f.executadoAntes};
}

} // namespace

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::BalancoExecucaoPlano);
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Balancete do Plano (Orçamento/Execução)");
    d.tituloPergunta = QStringLiteral("Listagem do Plano");
    d.entidade = c.entidade;
    d.criterios =
        ImpressaoPlanoOrcamento::criterios(c, QStringLiteral("De..............: "), QStringLiteral(" a "));
    const auto valor = [](const char* titulo, double x) {
        return ColunaListagem{QString::fromUtf8(titulo), x, true, {}, true};
    };
    // The last two have no title and are hidden below. They need a place in the list all the same,
    // so that their cells are summed, and standing last they leave the printed columns' indexes
    // alone.
    d.colunas = {{QStringLiteral("Rúbrica"), 0, false, {}},
                 {QStringLiteral("Titulo"), 39, false, {}},
                 valor("Dot.Inicial", 115),
                 valor("Dot.Revista", 90),
                 valor("Cativos", 65),
                 valor("Executado", 40),
                 valor("Saldo Acum.", 15),
                 valor("Per. %", 0),
                 valor("", 0),
                 valor("", 0)};
    d.colunas[Saldo].calculada = [](const std::vector<Montante>& s) { return s[Revista] - gasto(s); };
    // Percentages cannot be added up. A line of 50 spent of 100 and one of 300 spent of 300 make
    // 350 of 400, which is 87.5, where adding 50 and 100 would print 150.
    d.colunas[Percentagem].calculada = [](const std::vector<Montante>& s) {
        return BalancetePlano::percentagem(s[Revista], gasto(s));
    };
    d.colunas[CativosAntes].oculta = d.colunas[ExecutadoAntes].oculta = true;
    // The titles over the two groups of figures stand where the form has
    // them, whatever the paper's width.
    d.extraCabecalho = [](cPrinter& job, int) {
        job.PFont(QStringLiteral("Times New Roman"), 10, true);
        job.C(QStringLiteral("Acumulados"), 55, 145, 185);
        job.C(QStringLiteral("Movim.Periodo"), 55, 200, 235);
    };
    return d;
}

std::vector<LinhaListagem> linhas(const std::vector<BalancetePlano::Rubrica>& rubricas, const QString& tipo)
{
    return ImpressaoPlanoOrcamento::linhasDoPlano(rubricas, tipo, linha);
}

} // namespace ImpressaoBalancetePlano
