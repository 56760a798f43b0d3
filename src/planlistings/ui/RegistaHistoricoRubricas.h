#pragma once

// The period history of headings: the listing of the main window's menu and
// the window the budget entry window opens with a heading and a cost centre.
void RegistaHistoricoRubricas();
