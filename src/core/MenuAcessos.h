#pragma once

#include <QString>

#include <array>

// The rights string of a user (field acessos): 21 slots of six characters,
// "T00:1;" or "T00:0;", in a fixed order. The digit of slot k (1-based) is
// character 6k - 1 of the string; it enables one menu of the main window.
namespace MenuAcessos {

constexpr int Slots = 21;
constexpr int Comprimento = Slots * 6;

using Caixas = std::array<bool, Slots>; // index 0 is slot 1

struct Slot {
    const char* chave;   // key written in the string
    const char* menu;    // name of the main-window menu it governs
    const char* legenda; // caption of its box in the users dialog
    int pai;             // slot of its top-level box, 0 when it has none
};

// Slot k, 1 to 21.
const Slot& slot(int k);

// Whether the string grants slot k at sign-on: its digit is 1 to 9. A missing,
// blank or other character refuses.
bool permite(const QString& acessos, int k);

// The boxes of a string as the users dialog first reads them: "1" ticks.
// Each box goes through the box rules, in slot order, starting all unticked.
Caixas caixasDe(const QString& acessos);

// The string of the boxes, all 21 slots in order.
QString texto(const Caixas& caixas);

// One box changed by the user or by the program, with the box rules: a
// top-level box unticked unticks its children; a child changed while its
// top-level box is unticked ticks that box. Nothing happens when the box
// already holds the value.
void muda(Caixas& caixas, int k, bool marcada);

// Whether the user with the code keeps every menu whatever his rights string
// says: only the built-in vendor user "00" does. Any stored user, whatever
// his name, follows his rights string. (Who may change users is decided by
// the users' rules.)
bool mantemTodosOsMenus(const QString& codigoUtilizador);

} // namespace MenuAcessos
