#pragma once

// Registers the program's embedded files (icon, pictures, database layout).
// They live in a static library, so they are registered on first use.
void IniciaRecursos();
