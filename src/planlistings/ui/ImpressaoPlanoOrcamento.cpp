/*
 * Lays out the chart listing with the initial and revised budget of its headings. descricao states
 * titles, criteria and columns, while linhas hands the cell maker to the shared template
 * linhasDoPlano, which calls it for headings and cost centres alike. The cells must stand in the
 * order of the columns.
 */
#include "planlistings/ui/ImpressaoPlanoOrcamento.h"

namespace ImpressaoPlanoOrcamento {

namespace {

using PlanoOrcamento::Figuras;

// One cell for each of the four columns. A cost centre's line comes with an empty code, so its
// first column stays blank.
std::vector<CelulaListagem> linha(const QString& codigo, const QString& titulo, const Figuras& f)
{
    return {celulaTexto(codigo), celulaTexto(titulo), f.inicial, f.revista()};
}

} // namespace

std::vector<CriterioCabecalho> criterios(const Cabecalho& c, const QString& rotuloPeriodo, const QString& entreDatas)
{
    return {
        {QStringLiteral("Rúbrica Inicial.: "), c.rubricaInicial, 0, 35},
        {QStringLiteral("Rúbrica Final...: "), c.rubricaFinal, 0, 40},
        {QStringLiteral("Centro de Custo.: "), c.centroCusto, 100, 35},
        {QStringLiteral("Tipo de Rúbrica.: "), c.tipo, 100, 40},
        {rotuloPeriodo, c.dataInicial + entreDatas + c.dataFinal, 0, 45},
    };
}

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::ListagemPlano);
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Listagem do Plano (Orçamento)");
    // JanelaListagemPlano::executaListagem shows this title in its prompt; were it empty, the
    // prompt would fall back to `titulo`.
    d.tituloPergunta = QStringLiteral("Listagem do Plano");
    d.entidade = c.entidade;
    d.criterios = criterios(c, QStringLiteral("De............: "), QStringLiteral("  a  "));
    d.colunas = {{QStringLiteral("Rúbrica"), 0, false, {}},
                 {QStringLiteral("Título"), 39, false, {}},
                 {QStringLiteral("Dotação Inicial"), 155, true, {}},
                 {QStringLiteral("Revisão"), 0, true, {}, true}};
    return d;
}

std::vector<LinhaListagem> linhas(const std::vector<PlanoOrcamento::Rubrica>& rubricas, const QString& tipo)
{
    return linhasDoPlano(rubricas, tipo, linha);
}

} // namespace ImpressaoPlanoOrcamento
