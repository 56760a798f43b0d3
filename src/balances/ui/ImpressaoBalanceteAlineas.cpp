/*
 * Lays out the page of the balance and turns the blocks into its lines. The cells that linhas
 * produces stand in the order of the columns set in descricao, so the two have to change together.
 * The grouping decides which lines enter the totals and whether the title goes on the group's line
 * or on the headings' lines.
 */
#include "balances/ui/ImpressaoBalanceteAlineas.h"

#include "printing/cPrinter.h"

namespace ImpressaoBalanceteAlineas {

using BalanceteAlineas::Agrupamento;

DescricaoListagem descricao(const QString& documento, const Cabecalho& c, Agrupamento agrupamento)
{
    DescricaoListagem d;
    d.titulo = documento;
    d.entidade = c.entidade;
    d.tituloPagina = QStringLiteral("Balancete do Plano (Orçamento/Execução) por alíneas");
    d.paisagem = true;
    d.yReguaCriterios = 40;
    d.yTitulos = 49;
    d.yReguaTitulos = 50;
    const QString periodo = QStringLiteral("De..............: ") + c.dataInicial + QStringLiteral(" a ") + c.dataFinal;
    // The period's text is captured by value because the callback is kept in the description and
    // runs after this function has returned.
    d.extraCabecalho = [periodo](cPrinter& job, int) {
        job.PFont(QStringLiteral("Times New Roman"), 12, true);
        job.C(periodo, 35);
        job.PFont(QStringLiteral("Times New Roman"), 10, true);
        job.C(QStringLiteral("Acumulados"), 45, 133, 178);
        job.C(QStringLiteral("Movim.Periodo"), 45, 186, 231);
    };
    // A heading's title is cut where its line has one.
    const std::optional<double> corte = agrupamento == Agrupamento::Alineas ? std::optional<double>(85) : std::nullopt;
    d.colunas = {{QStringLiteral("Rúbrica"), 0, false, {}}, {QStringLiteral("Título"), 39, false, corte}};
    // The numbers are distances back from the right margin: 125 ends the first amount at MX - 125
    // and 0 ends the balance at MX itself.
    const std::pair<const char*, double> valores[] = {{"Dot.Inicial", 125}, {"Dot.Revista", 100}, {"Cativos", 75},
                                                      {"Executado", 50},    {"Pago", 25},         {"Saldo Acum.", 0}};
    for (const auto& [t, x] : valores)
        d.colunas.push_back({QString::fromUtf8(t), x, true, {}, true});
    d.fonteCorpo.tamanho = 9;
    d.tamanhoNegrito = 9;
    d.primeiraLinha = 56;
    d.margemSalto = 20;
    // The carried line stands where the next line would have.
    d.espacoTransporte = 0;
    d.rotuloTransporte = QStringLiteral("Transporte..................: ");
    d.xTransporte = 39;
    d.rotuloTotais = QStringLiteral("Totais..................: ");
    d.xTotais = 39;
    d.totaisAteAoRodape = true;
    d.rodapeAoCancelar = true;
    d.tituloPergunta = QStringLiteral("Diário de Movimentos de Ordenados");
    d.opcaoEcran = QStringLiteral("Ecran");
    d.opcaoImpressora = QStringLiteral("Impressora");
    return d;
}

namespace {

LinhaListagem linha(const QString& codigo, const QString& titulo, const BalanceteAlineas::Figuras& f)
{
    LinhaListagem l;
    // Same order as the columns: code, title, then the six amounts. The balance is only additions
    // and subtractions of the others, so balances added down the page equal the balance of the
    // added amounts.
    l.celulas = {celulaTexto(codigo), celulaTexto(titulo), f.inicial, f.revista, f.cativos, f.executado, f.pago,
                 f.saldo()};
    return l;
}

} // namespace

std::vector<LinhaListagem> linhas(const std::vector<BalanceteAlineas::Bloco>& blocos, Agrupamento agrupamento)
{
    // Exactly one level of lines goes into the totals, the alíneas' or the headings'. With both, a
    // group of 300 over headings of 100 and 200 would add 600 instead of 300.
    const bool porAlineas = agrupamento == Agrupamento::Alineas;
    std::vector<LinhaListagem> r;
    for (const BalanceteAlineas::Bloco& b : blocos) {
        // The group's line in bold, 6 mm above its first heading; the totals
        // add the alíneas' lines by alínea, the headings' by group.
        const BalanceteAlineas::Linha& g = b.grupo;
        LinhaListagem grupo =
            porAlineas ? linha(QStringLiteral("Alínea ") + g.codigo, {}, g.figuras) : linha(g.codigo, g.titulo, g.figuras);
        grupo.negrito = true;
        grupo.semTotais = !porAlineas;
        grupo.espacoDepois = 2;
        r.push_back(std::move(grupo));
        for (const BalanceteAlineas::Linha& h : b.rubricas) {
            // By group the heading's title is left out, since the group's line already carries
            // one; by alínea it is the other way round, and the bold line shows just the word and
            // the code.
            LinhaListagem l = linha(h.codigo, porAlineas ? h.titulo : QString(), h.figuras);
            l.semTotais = porAlineas;
            r.push_back(std::move(l));
        }
        // 2 mm more once the block's headings are walked.
        r.back().espacoDepois += 2;
    }
    return r;
}

} // namespace ImpressaoBalanceteAlineas
