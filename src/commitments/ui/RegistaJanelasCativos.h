#pragma once

// Registers the windows of the budget commitments with the main menu.
void RegistaJanelasCativos();
