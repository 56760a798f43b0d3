#pragma once

class QAbstractItemView;

// Small shared routines that act on the window's controls.

// Selects the whole text of the field that has the focus, unless it is blank.
void SeleccionaTexto();

// Makes the list select whole rows.
void ListViewLinhaInteira(QAbstractItemView* lista);

// Turns every check mark of the list (first column) to its opposite.
void InverteSelecaoLista(QAbstractItemView* lista);
