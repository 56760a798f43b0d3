#pragma once

#include <QStringList>

namespace Janelas {

// The names of every window registered to open with values (RegistaAbertura),
// in sorted order, for checks that walk them all.
QStringList nomesAberturas();

} // namespace Janelas
