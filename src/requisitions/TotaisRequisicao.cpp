/*
 * Works out a requisition's net value, VAT and total from its lines, with the mode deciding where
 * VAT comes from and when it is rounded. An overflow in any sum gives no totals at all.
 */
#include "requisitions/TotaisRequisicao.h"

#include <stdexcept>

namespace TotaisRequisicao {

Montante ivaMisto(Montante quantidade, Montante preco, Montante taxa)
{
    // Each step rounds half to even; 3 × 10 at rate 23 gives 690, then 6.90.
    constexpr auto Par = Montante::Regra::MeiaPar;
    return quantidade.multiplica(preco, Par).multiplica(taxa, Par).divide(100, Par);
}

std::optional<Totais> calcula(const QList<Linha>& linhas, const QString& modo, int casasIva)
{
    Totais t;
    try {
        Montante liquido;
        Montante ivaLinhas;
        Montante somaIva;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const Linha& l = linhas[i];
            // Numbered by position: an unnumbered second line leaves the third as "3".
            t.ordens << (l.numerada ? QString::number(i + 1) : QString());
            liquido += l.totalSemIva;
            ivaLinhas += l.iva;
            if (modo == u"0" || modo == u"1")
                somaIva += l.iva;
            else
                somaIva += ivaMisto(l.quantidade, l.preco, l.taxa);
        }
        t.valor = liquido.arredonda(2);
        if (modo == u"0") {
            t.iva = somaIva.arredonda(2);
            t.total = (liquido + somaIva).arredonda(2);
        } else if (modo == u"1") {
            // VAT is rounded before it is added, unlike mode "0": net 10.004 and VAT 2.304 total
            // 12.30 here with two decimals, but 12.31 there.
            t.iva = somaIva.arredonda(casasIva).arredonda(2);
            t.total = (liquido + *t.iva).arredonda(2);
        } else if (modo == u"2") {
            // The VAT shown is the recomputed one, while the total adds the lines' stored VAT.
            t.iva = somaIva.arredonda(casasIva).arredonda(2);
            t.total = (liquido + ivaLinhas).arredonda(2);
        }
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return t;
}

} // namespace TotaisRequisicao
