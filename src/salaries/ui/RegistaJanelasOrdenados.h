#pragma once

// Registers the salary windows under their menu entries.
void RegistaJanelasOrdenados();
