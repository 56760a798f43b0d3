#pragma once

// Registers the windows of the supplier documents with the main window's menu.
void RegistaJanelasDocumentos();
