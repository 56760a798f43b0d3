#pragma once

#include <functional>

// Told by a long piece of work as it ends each of its stages: the stage just
// ended (from 1) and how many there are. An empty one is not called.
using Progresso = std::function<void(int passo, int total)>;
