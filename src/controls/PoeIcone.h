#pragma once

class QWidget;

// Gives a window the program's icon.
void PoeIcone(QWidget* janela);
