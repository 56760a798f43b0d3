#pragma once

// Registers the payment-sheet print window with the main window's menu.
void RegistaImpressaoFolhas();
