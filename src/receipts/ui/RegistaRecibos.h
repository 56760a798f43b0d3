#pragma once

// Registers the receipts window with the main window's menu.
void RegistaRecibos();
