/*
 * Works out exchange values and withholdings in Montante arithmetic; each body sits in a try
 * block, so an overflow reported by any step, the added unit included, comes out as nullopt
 * instead of a std::overflow_error.
 */
#include "documents/CalculosDocumento.h"

#include <stdexcept>

namespace CalculosDocumento {

std::optional<Montante> valorFinal(Montante valor, Montante taxa)
{
    try {
        return valor.multiplica(taxa);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::optional<Montante> desconto(Montante base, Montante percentagem, Arredondamento arredondamento)
{
    try {
        const Montante q = base.multiplica(percentagem).divide(100);
        Montante r = q;
        switch (arredondamento) {
        case Arredondamento::Normal:
        case Arredondamento::SemArredondamento:
            break;
        case Arredondamento::Excesso: {
            const Montante inteiro = q.arredonda(0, Montante::Regra::ParaZero);
            // The whole part is truncated, so 25.25 gives 26, 25.00 stays 25, and -25.25 leaves
            // -0.25, which is not above zero, and gives -25.
            r = q - inteiro > Montante() ? inteiro + Montante::deUnidades(1) : inteiro;
            break;
        }
        case Arredondamento::Defeito:
            r = q.arredonda(0, Montante::Regra::ParaZero);
            break;
        }
        return r.arredonda(2);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

} // namespace CalculosDocumento
