#pragma once

// Registers the payment-sheet windows that the main window's menu opens.
void RegistaJanelasFolhas();
