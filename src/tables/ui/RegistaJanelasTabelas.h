#pragma once

// Registers the maintenance windows of the reference tables with the main
// window's menu.
void RegistaJanelasTabelas();
