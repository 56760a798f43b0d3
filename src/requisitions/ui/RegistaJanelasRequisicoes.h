#pragma once

// Registers the requisition windows with the main window's menu.
void RegistaJanelasRequisicoes();
