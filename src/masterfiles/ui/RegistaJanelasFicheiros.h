#pragma once

// Registers the windows of the supplier file and the chart of headings with
// the main window's menu.
void RegistaJanelasFicheiros();
