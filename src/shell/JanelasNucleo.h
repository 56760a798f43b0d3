#pragma once

// Registers the windows of the core that the main window's menu opens.
void RegistaJanelasNucleo();
