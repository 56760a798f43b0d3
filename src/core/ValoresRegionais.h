#pragma once

#include <QString>

// The program's own regional values. They take the place of the operating
// system's regional settings, which the program never changes: they live in
// the settings store and start with the Portuguese values the program expects.
// Items keep the numbers by which they were always asked for.
namespace ValoresRegionais {

enum Item : int {
    SeparadorDecimal = 14,
    SeparadorMilhares = 15,
    Agrupamento = 16,
    SeparadorData = 29,
    SeparadorHora = 30,
    FormatoData = 31,
};

// Value in force for an item; its Portuguese default when never written.
// An unknown item gives "".
QString ler(int item);
// Stores a value; false for an unknown item.
bool gravar(int item, const QString& valor);
QString omissao(int item);

} // namespace ValoresRegionais
