#include "requisitions/CalculoLinha.h"

#include <stdexcept>

namespace CalculoLinha {

namespace {

    constexpr auto Par = Montante::Regra::MeiaPar;
    const Montante Cem = Montante::deUnidades(100);

    // The VAT held in an amount that includes it at rate t: (x × t) ÷ (100 + t).
    Montante ivaContido(Montante x, Montante t) { return x.multiplica(t, Par).divide(Cem + t, Par); }

} // namespace

std::optional<ValoresLinha> calcula(const Entrada& e, int casasQuantidade, int casasPreco)
{
    try {
        ValoresLinha r;
        r.quantidade = e.quantidade.arredonda(casasQuantidade);
        const Montante p = e.preco.arredonda(casasPreco);
        r.taxa = e.taxa.arredonda(2);
        const Montante c = r.quantidade.multiplica(p, Par);
        if (!e.ivaIncluido) {
            // A rate of 2 decimals over 100 is exact at four.
            r.iva = c.multiplica(r.taxa.divide(100), Par);
            r.total = (c + r.iva).arredonda(2);
            r.preco = p;
        } else {
            r.iva = ivaContido(c, r.taxa);
            r.total = c.arredonda(2);
            r.preco = (p - ivaContido(p, r.taxa)).arredonda(casasPreco);
        }
        return r;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    } catch (const std::domain_error&) {
        return std::nullopt;
    }
}

} // namespace CalculoLinha
