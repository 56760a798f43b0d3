/*
 * Builds the grid cells of an item line from either the item dialog's values or a stored row. Both
 * ways pass each number through numero(), which pairs the text with the value rounded alike, and
 * both turn an overflow into nullopt, so a half-filled line is never handed back.
 */
#include "requisitions/CelulasLinha.h"

#include "core/EDivNumeros.h"

#include <stdexcept>

namespace CelulasLinha {

Celula numero(Montante valor, int casas)
{
    return {EDivNumeros().FDNum(valor, int16_t(casas)), valor.arredonda(casas)};
}

std::optional<Linha> lancada(const QString& ordem, const QString& descricao, const ValoresLinha& v,
                             const ArredondamentosRequisicao& a)
{
    Linha l;
    try {
        if (!ordem.isEmpty())
            l[Ordem] = Celula{ordem, {}};
        l[Descricao] = Celula{descricao, {}};
        l[Quantidade] = numero(v.quantidade, a.casasQuantidade);
        l[Preco] = numero(v.preco, a.casasPreco);
        // With 3 × 1.115 = 3.345, two decimals give 3.35 and one gives 3.3, which the cell then
        // shows as 3.30.
        const Montante liquido =
            v.quantidade.multiplica(v.preco, Montante::Regra::MeiaPar).arredonda(a.casasTotalLinha);
        l[TotalSemIva] = numero(liquido, 2);
        l[Taxa] = numero(v.taxa, 2);
        // The VAT is rounded twice here: with casasIva 0, 12.60 becomes 13 and the cell shows
        // 13.00.
        if (a.modo == u"0" || a.modo == u"2")
            l[ValorIva] = numero(v.iva.arredonda(a.casasIva), 2);
        else if (a.modo == u"1")
            l[ValorIva] = numero(v.iva, 4);
        l[TotalComIva] = numero(v.total, 2);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return l;
}

std::optional<Linha> guardada(const LinhasRequisicao::Linha& r, const ArredondamentosRequisicao& a)
{
    Linha l;
    try {
        l[Ordem] = Celula{r.numordem, {}};
        l[Descricao] = Celula{r.descricao, {}};
        l[Quantidade] = numero(r.quantidade, a.casasQuantidade);
        l[Preco] = numero(r.preco, a.casasPreco);
        l[TotalSemIva] = numero(r.totlin, 2);
        l[Taxa] = numero(r.taxaiva, 2);
        l[ValorIva] = numero(r.valiva, 4);
        // The sum is made before rounding: 10.00 + 2.3456 gives 12.35.
        l[TotalComIva] = numero(r.totlin + r.valiva, 2);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return l;
}

} // namespace CelulasLinha
