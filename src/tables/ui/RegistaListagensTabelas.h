#pragma once

// Registers the routines of the menu "&Listagem de Tabelas".
void RegistaListagensTabelas();
