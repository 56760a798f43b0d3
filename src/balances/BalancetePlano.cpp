/*
 * Queues the movement figures, the cost centres of a split and the chart on one LeiturasJuntas,
 * runs them together and does the rest in memory. The figures by cost centre are flattened into
 * values by heading for AgregadoRubricas, and one walk of the chart in code order picks up each
 * heading's sum. A split uses the same figures by cost centre a second time, with the budget cut
 * off at the period's last day.
 */
#include "balances/BalancetePlano.h"

#include "ledger/Periodo.h"
#include "planlistings/PlanoOrcamento.h"

#include "budget/AgregadoRubricas.h"
#include "budget/FigurasRubricas.h"
#include "budget/SelecaoMovimentos.h"
#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"

#include <algorithm>

namespace BalancetePlano {

namespace {

// A heading's line: the budget of every date.
Figuras daRubrica(const FigurasRubrica& f)
{
    return {f.inicial, f.reforcos - f.abates, f.cativosAntes, f.cativos, f.executadoAntes, f.executado};
}

// A cost centre's line: the budget up to the period's last day.
Figuras doCentro(const FigurasRubrica& f)
{
    return {f.inicialAte, f.reforcosAte - f.abatesAte, f.cativosAntes, f.cativos, f.executadoAntes, f.executado};
}

} // namespace

Montante percentagem(Montante revista, Montante gasto)
{
    // Multiplied before it is divided, so rounding comes once, at the end: 150 spent of 200 gives
    // 15000 / 200 = 75. With a revised allocation of zero the result is zero whatever was spent,
    // which also keeps the division from a zero divisor.
    return revista.zero() ? Montante() : (gasto * 100).divide(revista, Montante::Regra::MeiaPar);
}

Montante Figuras::percentagem() const { return BalancetePlano::percentagem(revista(), gasto()); }

bool Figuras::zero() const
{
    // Each amount is tested by itself, so 100 and -100 that cancel out do not count as zero.
    return inicial.zero() && revisao.zero() && cativosAntes.zero() && cativos.zero() && executadoAntes.zero()
           && executado.zero();
}

Figuras& Figuras::operator+=(const Figuras& f)
{
    // A field added to Figuras has to be added here and in zero() as well, or sums would drop it
    // without a word.
    inicial += f.inicial;
    revisao += f.revisao;
    cativosAntes += f.cativosAntes;
    cativos += f.cativos;
    executadoAntes += f.executadoAntes;
    executado += f.executado;
    return *this;
}

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& c)
{
    namespace S = SelecaoMovimentos;
    if (!Periodo::eData(c.dataInicial) || !Periodo::eData(c.dataFinal))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Data Inválida ! "));
    // No cost centre stays nullopt and lets every centre through the filter below. One that is
    // given is normalised once here, because it is then compared for exact equality.
    const std::optional<QString> centro =
        c.centroCusto ? std::optional<QString>(S::centroNormalizado(*c.centroCusto)) : std::nullopt;

    // The reads together: every heading's figures by cost centre (one read
    // of each table), the cost centres of a split, the chart.
    namespace P = PlanoOrcamento;
    LeiturasJuntas juntas(db);
    OpcoesFiguras opcoes;
    opcoes.balanco = true;
    opcoes.orcamentoAte = c.dataFinal;
    FigurasPorCentroJuntas leitura(juntas, c.dataInicial, c.dataFinal, opcoes);
    std::vector<P::CentroDivisao> centros;
    if (c.divide)
        P::juntaCentros(juntas, centro, centros);
    std::vector<P::RubricaPlano> plano;
    P::juntaPlano(juntas, c.rubricaInicial, c.rubricaFinal, c.tipo,
                  [&plano](const P::RubricaPlano& p) { plano.push_back(p); });
    // The reads queued above run here, so centros, plano and leitura.lista() are used only after
    // it. The chart's callback holds plano by reference, which must therefore still be alive.
    juntas.corre();

    const std::vector<CentrosRubrica> porCentro = leitura.lista();
    // One entry for each heading and centre: a heading with three centres gives its code three
    // times, or once when the filter keeps a single centre.
    std::vector<std::pair<QString, Figuras>> valores;
    valores.reserve(porCentro.size());
    for (const CentrosRubrica& rubrica : porCentro) {
        for (const FigurasRubrica& f : rubrica.centros)
            if (!centro || f.centroCusto == *centro)
                valores.push_back({f.rubrica, daRubrica(f)});
    }
    const AgregadoRubricas<Figuras> figuras(valores);

    // The chart walked by code, each look-up from where the last ended.
    AgregadoRubricas<Figuras>::Percurso nasFiguras(figuras);
    std::size_t nosCentros = 0;
    std::vector<Rubrica> r;
    for (const P::RubricaPlano& p : plano) {
        Rubrica h{p.codigo, p.titulo, p.tipoConta, {}, P::totaliza(p.tipoConta, c.tipo), {}};
        if (h.tipoConta != u"M") {
            // A heading that is not of type M takes the sum of the codes beginning with its own:
            // 02 takes in 0201 and 0202.
            h.figuras = nasFiguras.somaPrefixo(p.aparado);
            r.push_back(std::move(h));
            continue;
        }
        h.figuras = nasFiguras.doCodigo(p.aparado);
        const CentrosRubrica* proprias =
            centros.empty() ? nullptr : centrosDaRubrica(porCentro, p.aparado, nosCentros);
        if (proprias) {
            // The split's lines follow the order of centros, not that of the figures, and a centre
            // absent from centros gets no line.
            for (const P::CentroDivisao& cc : centros) {
                const auto i = std::find_if(proprias->centros.begin(), proprias->centros.end(),
                                            [&cc](const FigurasRubrica& f) { return f.centroCusto == cc.chave; });
                if (i == proprias->centros.end())
                    continue;
                const Figuras f = doCentro(*i);
                // A budget row up to the last day shows its line even when
                // its amounts cancel out.
                if (!(f.revista() + f.cativos + f.executado).zero() || i->movimentosAte > 0)
                    h.divisao.push_back({cc.codigo, cc.descricao, f});
            }
        }
        r.push_back(std::move(h));
    }
    return r;
}

} // namespace BalancetePlano
