#pragma once

// Registers the windows of the budget with the main window's menu.
void RegistaJanelasOrcamento();
