/*
 * Turns budget movements into the printer's page description and rows, a movement's note going on
 * a line under its own row. The five cells of a row follow the order of the five columns in
 * descricao, so a column added or moved there needs the same change in linhas.
 */
#include "planlistings/ui/ImpressaoDiarioOrcamento.h"

#include "controls/EDiv.h"

namespace ImpressaoDiarioOrcamento {

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::DiarioOrcamento);
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Diário de Movimento do Orçamento");
    d.tituloPergunta = QStringLiteral("Diário de Movimentos do Orçamento");
    d.entidade = c.entidade;
    // The criteria are given whole, labels and places included, and replace whatever list the
    // variant brought; a value therefore stays beside its label whatever the variant's order.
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
    // Movements come in runs of one date: its text is made once a run.
    QString data = QStringLiteral("?");
    QString textoData;
    for (const DiarioOrcamento::Movimento& m : movimentos) {
        // Compares with the previous row alone, so a date that comes back after another is
        // formatted again: the order of the rows affects the work done, not the text printed.
        if (m.data != data) {
            data = m.data;
            textoData = Diversos.GData(m.data);
        }
        LinhaListagem l;
        l.celulas = {celulaTexto(textoData), celulaTexto(m.conta), celulaTexto(m.centroCusto),
                     celulaTexto(m.tipo), m.valor};
        // A movement without a note adds no following line, so no bare "Obs: " is printed.
        if (!m.observacoes.isEmpty())
            l.seguintes.push_back({CelulaListagem(QStringLiteral("Obs: ") + m.observacoes)});
        r.push_back(std::move(l));
    }
    return r;
}

} // namespace ImpressaoDiarioOrcamento
