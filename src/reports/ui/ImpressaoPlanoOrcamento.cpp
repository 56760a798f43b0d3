/*
 * Lays out the budget chart for printing. descricao sets the page header and four columns; linhas
 * flattens each heading and its cost centre split into consecutive lines, both made by the same
 * helper so that their figures share the columns.
 */
#include "reports/ui/ImpressaoPlanoOrcamento.h"

namespace ImpressaoPlanoOrcamento {

namespace {

using PlanoOrcamento::Figuras;

// A text cell; an empty field prints nothing.
CelulaListagem texto(const QString& t)
{
    return t.isEmpty() ? CelulaListagem() : CelulaListagem(t);
}

std::vector<CelulaListagem> linha(const QString& codigo, const QString& titulo, const Figuras& f)
{
    // The cells follow the order of d.colunas. The last one is worked out by revista() from the
    // figures rather than read from a field.
    return {texto(codigo), texto(titulo), f.inicial, f.revista()};
}

} // namespace

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::ListagemPlano);
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Listagem do Plano (Orçamento)");
    d.tituloPergunta = QStringLiteral("Listagem do Plano");
    d.entidade = c.entidade;
    d.criterios = {
        {QStringLiteral("Rúbrica Inicial.: "), c.rubricaInicial, 0, 35},
        {QStringLiteral("Rúbrica Final...: "), c.rubricaFinal, 0, 40},
        {QStringLiteral("Centro de Custo.: "), c.centroCusto, 100, 35},
        {QStringLiteral("Tipo de Rúbrica.: "), c.tipo, 100, 40},
        {QStringLiteral("De............: "), c.dataInicial + QStringLiteral("  a  ") + c.dataFinal, 0, 45},
    };
    d.colunas = {{QStringLiteral("Rúbrica"), 0, false, {}},
                 {QStringLiteral("Título"), 39, false, {}},
                 {QStringLiteral("Dotação Inicial"), 155, true, {}},
                 {QStringLiteral("Revisão"), 0, true, {}, true}};
    return d;
}

std::vector<LinhaListagem> linhas(const std::vector<PlanoOrcamento::Rubrica>& rubricas, const QString& tipo)
{
    std::vector<LinhaListagem> r;
    for (const PlanoOrcamento::Rubrica& h : rubricas) {
        // Only type "M" headings get the emphasis and the spacing below.
        const bool movimento = h.tipoConta == u"M";
        LinhaListagem l;
        l.celulas = linha(h.codigo, h.titulo, h.figuras);
        // A heading that does not count towards the totals is still printed, only marked to be
        // left out of the sums.
        l.semTotais = !h.totaliza;
        // Movement headings stand out among every kind.
        if (movimento && tipo == u"T") {
            // With a single kind listed, bold would mark every line or none, so it is used for "T"
            // alone.
            l.negrito = true;
            l.espacoAntes = 2;
        }
        r.push_back(std::move(l));
        for (const PlanoOrcamento::Divisao& cc : h.divisao) {
            LinhaListagem s;
            // The code column stays empty on a split line; the cost centre's code and description
            // share the title column.
            s.celulas = linha({}, cc.codigo + QStringLiteral(" ") + cc.descricao, cc.figuras);
            // The split details a heading already listed, so its lines stay out of the totals
            // whatever the heading's own flag.
            s.semTotais = true;
            r.push_back(std::move(s));
        }
        // The last line may be the heading or its last split line: with two cost centres the space
        // goes after the third line, below the whole group.
        if (movimento)
            r.back().espacoDepois = 1;
    }
    return r;
}

} // namespace ImpressaoPlanoOrcamento
