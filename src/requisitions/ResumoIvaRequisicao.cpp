/*
 * Groups the requisition's lines by VAT rate, adding up net totals and VAT, then sorts the groups
 * and keeps those worth printing.
 */
#include "requisitions/ResumoIvaRequisicao.h"

#include "requisitions/TotaisRequisicao.h"

#include <algorithm>

namespace ResumoIvaRequisicao {

namespace {

    constexpr qsizetype MaximoTaxas = 4;

} // namespace

Resumo calcula(const QList<LinhasRequisicao::Linha>& linhas, const QString& modo)
{
    Resumo r;
    QList<Taxa> taxas;
    for (const LinhasRequisicao::Linha& l : linhas) {
        const Montante iva =
            modo == u"2" ? TotaisRequisicao::ivaMisto(l.quantidade, l.preco, l.taxaiva) : l.valiva;
        auto t = std::find_if(taxas.begin(), taxas.end(), [&](const Taxa& x) { return x.taxa == l.taxaiva; });
        if (t == taxas.end()) {
            // Checked just for a rate not met before: with 0, 6, 13 and 23 held, another line at 6
            // still adds up, while one at 5 ends the loop.
            if (taxas.size() == MaximoTaxas) {
                r.maisDeQuatro = true;
                break;
            }
            taxas.append({l.taxaiva, {}, {}});
            t = taxas.end() - 1;
        }
        t->base += l.totlin;
        t->iva += iva;
    }
    std::sort(taxas.begin(), taxas.end(), [](const Taxa& a, const Taxa& b) { return a.taxa < b.taxa; });
    for (const Taxa& t : taxas) {
        // Filtered after grouping, so a rate whose base ends at 0 or below has still taken one of
        // the four places.
        if (t.base > Montante())
            r.taxas.append(t);
    }
    return r;
}

} // namespace ResumoIvaRequisicao
