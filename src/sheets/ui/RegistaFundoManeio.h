#pragma once

// Registers the permanent-fund expense documents with the main window's menu.
void RegistaFundoManeio();
