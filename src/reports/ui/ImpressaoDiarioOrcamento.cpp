/*
 * Turns budget movements into what the listing printer takes: descricao gives the titles, criteria
 * and columns of the page, and linhas gives one printed line per movement. The two are tied by
 * position only, since the cells of a line fall under the columns in the order both are written.
 */
#include "reports/ui/ImpressaoDiarioOrcamento.h"

#include "controls/EDiv.h"

namespace ImpressaoDiarioOrcamento {

namespace {

// A text cell; an empty field prints nothing.
CelulaListagem texto(const QString& t)
{
    return t.isEmpty() ? CelulaListagem() : CelulaListagem(t);
}

} // namespace

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::DiarioOrcamento);
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Diário de Movimento do Orçamento");
    d.tituloPergunta = QStringLiteral("Diário de Movimentos do Orçamento");
    d.entidade = c.entidade;
    // The values print as the caller put them in Cabecalho; nothing is looked up or reformatted
    // here.
    d.criterios = {
        {QStringLiteral("Rúbrica.......: "), c.rubrica, 0, 35},
        {QStringLiteral("Centro Custo..: "), c.centroCusto, 0, 40},
        {QStringLiteral("Data Inicial....: "), c.dataInicial, 80, 35},
        {QStringLiteral("Data Final......: "), c.dataFinal, 80, 40},
        {QStringLiteral("Tipo Movimento: "), c.tipo, 0, 45},
    };
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Rúbrica"), 30, false, {}},
                 {QStringLiteral("C.Custo"), 85, false, {}},
                 {QStringLiteral("Tipo"), 110, false, {}},
                 {QStringLiteral("Valor"), 0, true, {}, true}};
    return d;
}

std::vector<LinhaListagem> linhas(const std::vector<DiarioOrcamento::Movimento>& movimentos)
{
    std::vector<LinhaListagem> r;
    r.reserve(movimentos.size());
    for (const DiarioOrcamento::Movimento& m : movimentos) {
        LinhaListagem l;
        // Five cells in the order of d.colunas: date, heading, cost centre, kind, amount. A column
        // added or moved there has to be matched here.
        l.celulas = {texto(Diversos.GData(m.data)), texto(m.conta), texto(m.centroCusto), texto(m.tipo), m.valor};
        // Remarks go on a follow-on line of the same entry, so a movement without them takes no
        // extra line.
        if (!m.observacoes.isEmpty())
            l.seguintes.push_back({CelulaListagem(QStringLiteral("Obs: ") + m.observacoes)});
        r.push_back(std::move(l));
    }
    return r;
}

} // namespace ImpressaoDiarioOrcamento
