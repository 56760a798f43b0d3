#pragma once

#include <functional>

// Named points inside the writes that must survive the program being killed
// (repair, creation of a year file). A test listens to them to act at that
// moment: stop the process there, or try a second connection meanwhile.
// Without a listener a point costs nothing.
namespace PontoParagem {

using Escuta = std::function<void(const char* ponto)>;

void passa(const char* ponto);

// Sets the listener (an empty one removes it); returns the previous one.
Escuta escuta(Escuta nova);

} // namespace PontoParagem
