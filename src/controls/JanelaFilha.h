#pragma once

class QMdiSubWindow;
class QSize;
class QWidget;

// A child window of the main window, from inside: what the maintenance
// component and the shell's window registry both do to the MDI frame that
// holds a widget, which the controls can reach without seeing the shell.
namespace JanelaFilha {

// Closes the MDI child window that holds the widget, or the widget itself
// when it stands alone.
void fecha(QWidget* janela);

// Places the MDI child window that holds the widget at the top-left corner
// of the main window's working area.
void colocaNoCanto(QWidget* janela);

// Fixes the size of the MDI child window that holds the widget, its frame
// and caption included, or of the widget itself when it stands alone; never
// smaller than the window's layout needs (fonts wider than the design's),
// so that no control is cut at its edge.
void fixaTamanho(QWidget* janela, const QSize& tamanho);

// The frame of a window of fixed size (its least and greatest sizes are
// one) keeps that size too, its caption and border around it, so that its
// border cannot be dragged; a frame whose size is fixed already, and the
// frame of any other window, are left as they are.
void segueTamanhoFixo(QMdiSubWindow* moldura);

} // namespace JanelaFilha
