#pragma once

// Registers the payment-sheet journal and the sheet-summary window under
// their menu entries.
void RegistaDiarioFolhas();
