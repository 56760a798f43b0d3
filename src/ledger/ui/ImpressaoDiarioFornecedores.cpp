/*
 * Turns the supplier journal into printable pages in two layouts: a plain list by date, and a
 * landscape list by heading with a subtotal after each group. Each layout is a pair of functions,
 * one describing the columns and one producing the lines. Cells are matched to columns by
 * position, so a change in one function of a pair has to be made in the other. Both layouts share
 * the page header and the first six cells of a row.
 */
#include "ledger/ui/ImpressaoDiarioFornecedores.h"

#include "controls/EDiv.h"

namespace ImpressaoDiarioFornecedores {

namespace {

using DiarioFornecedores::Movimento;

DescricaoListagem comum(const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::DiarioFornecedores);
    d.entidade = c.entidade;
    // An unlisted situation prints as a blank after its label, rather than as a code the journal
    // does not name.
    const bool situacaoConhecida = QStringList{"A", "P", "T", "*"}.contains(c.situacao);
    d.criterios = {
        {QStringLiteral("Tipo de Movimento.:"), c.tipo, 0, 35},
        {QStringLiteral("Fornecedor........:"), c.fornecedor, 0, 40},
        {QStringLiteral("Rúbrica:"), c.rubrica, 80, 35},
        {QStringLiteral("C.Custo:"), c.centroCusto, 80, 40},
        {QStringLiteral("Situação..........:"), situacaoConhecida ? c.situacao : QString(), 0, 45},
        {QStringLiteral("De................:"), c.dataInicial + QStringLiteral("  a  ") + c.dataFinal, 0, 50},
    };
    return d;
}

// A row without an amount gets an empty cell, which keeps it apart from an amount of zero.
CelulaListagem valor(const Movimento& m)
{
    return m.valor ? CelulaListagem(*m.valor) : CelulaListagem();
}

// The codes every row prints, from the date to the heading.
template <typename Resultado>
std::vector<CelulaListagem> codigos(const Resultado& r, const Movimento& m)
{
    // Most codes are held in the movement as references that only its own result can turn into
    // text, hence the template over the result type; numero is already text. The order here is
    // that of the first six columns in both layouts.
    return {celulaTexto(Diversos.GData(r.texto(m.data))), celulaTexto(r.texto(m.fornecedor)),
            celulaTexto(r.texto(m.tipo)),                  celulaTexto(m.numero),
            celulaTexto(r.texto(m.centroCusto)),           celulaTexto(r.texto(m.rubrica))};
}

} // namespace

DescricaoListagem descricaoPorData(const Cabecalho& c)
{
    DescricaoListagem d = comum(c);
    // Six code columns, then amount and situation, in the order linhasPorData adds its cells. The
    // last two are placed from the right end of the line.
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Fornec."), 25, false, {}},
                 {QStringLiteral("Ti"), 43, false, {}},
                 {QStringLiteral("Número"), 52, false, {}},
                 {QStringLiteral("C.Custo"), 80, false, {}},
                 {QStringLiteral("Rúbrica"), 100, false, {}},
                 {QStringLiteral("Valor"), 10, true, {}, true},
                 {QStringLiteral("S"), 0, false, {}, true, true}};
    return d;
}

std::vector<LinhaListagem> linhasPorData(const DiarioFornecedores::Resultado& r)
{
    std::vector<LinhaListagem> linhas;
    linhas.reserve(r.movimentos.size());
    for (const Movimento& m : r.movimentos) {
        LinhaListagem l;
        l.celulas = codigos(r, m);
        l.celulas.push_back(valor(m));
        l.celulas.push_back(celulaTexto(r.texto(m.situacao)));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Ten columns: the six codes, then name, remarks, amount and situation. The name starts at 100 and
// is 70 wide, so it ends at 170, where the remarks start; these end at 250.
DescricaoListagem descricaoPorRubrica(const Cabecalho& c)
{
    DescricaoListagem d = comum(c);
    d.paisagem = true;
    d.fonteCorpo.tamanho = 8;
    d.tamanhoTitulos = 9;
    // The name stops where the remarks begin.
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Fornec."), 17, false, {}},
                 {QStringLiteral("Ti"), 32, false, {}},
                 {QStringLiteral("Número"), 40, false, {}},
                 {QStringLiteral("C.Custo"), 62, false, {}},
                 {QStringLiteral("Rúbrica"), 75, false, {}},
                 {QStringLiteral("Nome do Fornecedor"), 100, false, 70.0},
                 {QStringLiteral("Observacoes"), 170, false, 80.0},
                 {QStringLiteral("Valor"), 5, true, {}, true},
                 {QStringLiteral("S"), 0, false, {}, true, true}};
    // The carried total, the grand total and the subtotal label below all start at 210, so the
    // three labels line up.
    d.rotuloTransporte = QStringLiteral("Sub Total :");
    d.xTransporte = 210;
    d.tamanhoTransporte = 8;
    d.rotuloTotais = QStringLiteral("Total Geral:");
    d.xTotais = 210;
    // A heading's subtotal line: its label and its sum, in the body's font made bold.
    TextoRegisto rotulo;
    rotulo.x = 210;
    rotulo.celula = 0;
    rotulo.negrito = true;
    // Copied from the label to take over its bold type; position, cell and alignment are then
    // replaced. Its 5 from the right end matches the Valor column, which puts the sum under the
    // amounts it adds up.
    TextoRegisto soma = rotulo;
    soma.x = 5;
    soma.celula = 1;
    soma.aDireita = true;
    soma.doFim = true;
    d.formatos = {{{rotulo, soma}, 4}};
    return d;
}

// Groups and their movements keep the order of the result. Each group closes with its subtotal
// line, even if it holds no movements.
std::vector<LinhaListagem> linhasPorRubrica(const DiarioFornecedores::ResultadoRubricas& r)
{
    std::vector<LinhaListagem> linhas;
    for (const DiarioFornecedores::Rubrica& grupo : r.rubricas) {
        for (const DiarioFornecedores::MovimentoRubrica& m : grupo.movimentos) {
            LinhaListagem l;
            l.celulas = codigos(r, m);
            l.celulas.push_back(celulaTexto(m.nome));
            l.celulas.push_back(celulaTexto(m.observacoes));
            l.celulas.push_back(valor(m));
            l.celulas.push_back(celulaTexto(r.texto(m.situacao)));
            linhas.push_back(std::move(l));
        }
        LinhaListagem subtotal;
        subtotal.tipo = LinhaListagem::Tipo::Subtotal;
        // Picks the only entry in the formatos of descricaoPorRubrica, which reads cell 0 as the
        // label and cell 1 as the sum; the subtotal's cells must keep that order. Heading 622 is
        // labelled "SubTotal (622) :".
        subtotal.formato = 0;
        subtotal.celulas = {QStringLiteral("SubTotal (") + grupo.rubrica + QStringLiteral(") :"), grupo.subtotal};
        linhas.push_back(std::move(subtotal));
    }
    return linhas;
}

} // namespace ImpressaoDiarioFornecedores
