/*
 * Turns salary postings into the printer's page description and rows. The variant supplies the
 * criteria, whose values are filled in by position, while the columns are set here and matched by
 * the order of the cells in linhas. A posting may lack its sheet or its amount, and its row still
 * holds five cells.
 */
#include "planlistings/ui/ImpressaoDiarioOrdenados.h"

#include "controls/EDiv.h"

namespace ImpressaoDiarioOrdenados {

DescricaoListagem descricao(const QString& documento, const Cabecalho& c)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::MovimentoOrdenados);
    d.titulo = documento;
    d.entidade = c.entidade;
    // The layout's criteria, in its order.
    const QString valores[] = {c.rubrica, c.centroCusto, c.dataInicial, c.dataFinal};
    // The order of valores must stay that of the variant's criteria, or a value prints beside
    // another's label; the double bound leaves surplus entries on either side untouched.
    for (std::size_t i = 0; i < d.criterios.size() && i < std::size(valores); ++i)
        d.criterios[i].valor = valores[i];
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Rúbrica"), 30, false, {}},
                 {QStringLiteral("C.Custo"), 80, false, {}},
                 {QStringLiteral("Nº Folha Proc."), 105, false, {}},
                 {QStringLiteral("Valor"), 0, true, {}, true}};
    d.tituloPergunta = QStringLiteral("Diário de Movimentos de Ordenados");
    d.opcaoEcran = QStringLiteral("Ecran");
    d.opcaoImpressora = QStringLiteral("Impressora");
    d.totaisAteAoRodape = true;
    return d;
}

std::vector<LinhaListagem> linhas(const std::vector<DiarioOrdenados::Lancamento>& lancamentos)
{
    std::vector<LinhaListagem> r;
    r.reserve(lancamentos.size());
    // Postings come in runs of one date: its text is made once a run.
    QString data = QStringLiteral("?");
    QString textoData;
    for (const DiarioOrdenados::Lancamento& l : lancamentos) {
        if (l.data != data) {
            data = l.data;
            textoData = Diversos.GData(l.data);
        }
        LinhaListagem linha;
        // A missing sheet prints "Não Proce.", but one that is present and empty stays empty, as
        // value_or replaces just an absent value. A missing amount leaves an empty cell instead of
        // a zero, which keeps its column's place.
        linha.celulas = {celulaTexto(textoData), celulaTexto(l.rubrica), celulaTexto(l.centroCusto),
                         celulaTexto(l.folha.value_or(QStringLiteral("Não Proce."))),
                         l.valor ? CelulaListagem(*l.valor) : CelulaListagem()};
        r.push_back(std::move(linha));
    }
    return r;
}

} // namespace ImpressaoDiarioOrdenados
