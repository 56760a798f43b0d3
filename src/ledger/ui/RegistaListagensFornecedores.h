#pragma once

// Registers the supplier report windows under their menu entries.
void RegistaListagensFornecedores();
