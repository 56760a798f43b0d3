#pragma once

#include "core/Montante.h"
#include "requisitions/ArredondamentosRequisicao.h"
#include "requisitions/CalculoLinha.h"
#include "requisitions/LinhasRequisicao.h"

#include <QString>

#include <array>
#include <optional>

// The eight cells of an item line in the requisition window's grid. A number
// cell holds its text and, beside it, the value that text shows: what the
// totals and the save read, never the text parsed back.
namespace CelulasLinha {

enum Coluna { Ordem, Descricao, Quantidade, Preco, TotalSemIva, Taxa, ValorIva, TotalComIva, NumColunas };

struct Celula {
    QString texto;
    std::optional<Montante> valor; // none in the order and description cells
};

// A cell left out is not written: the grid keeps what it held there.
using Linha = std::array<std::optional<Celula>, NumColunas>;

// The number with its decimals (0 to 4), regional separators and sign, and
// the value rounded to them, halves away from zero.
Celula numero(Montante valor, int casas);

// The line as the item dialog writes it. `ordem` empty: a line changed, its
// order cell kept. The net total is quantity × price rounded to arrtlin; the
// VAT cell holds the VAT rounded to arrviva in modes "0" and "2", the VAT
// itself in mode "1", and is left out in any other mode. nullopt when the
// net total leaves the amount range.
std::optional<Linha> lancada(const QString& ordem, const QString& descricao, const ValoresLinha& v,
                             const ArredondamentosRequisicao& a);

// A stored line: the VAT with 4 decimals, the total as net total plus VAT.
// nullopt when that sum leaves the amount range.
std::optional<Linha> guardada(const LinhasRequisicao::Linha& l, const ArredondamentosRequisicao& a);

} // namespace CelulasLinha
