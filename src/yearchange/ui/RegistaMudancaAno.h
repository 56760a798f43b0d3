#pragma once

// Registers the year change and the spreadsheet preparation on the
// utilities menu.
void RegistaMudancaAno();
