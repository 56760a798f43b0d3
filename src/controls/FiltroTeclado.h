#pragma once

#include <QObject>

class QWidget;

// The keyboard convention of every window: each key typed in a window that
// installed it reaches EDiv::ControlEnter with the tag of the control that
// has it, before that control sees it.
class FiltroTeclado : public QObject {
    Q_OBJECT

public:
    // Marks the window (a top-level window or a form inside a sub-window);
    // one filter on the application serves every marked window.
    static void instala(QWidget* janela);

    // Esc on this control does nothing at all: it neither moves the focus
    // nor reaches the control or its window.
    static void ignoraEsc(QWidget* controlo);

    // The marked window that holds this widget, or nullptr.
    static QWidget* janelaDe(const QWidget* w);

    // Leaves the keys typed in this control (a multi-line text, where Enter
    // starts a new line and an apostrophe stays one) to the control alone.
    static void dispensa(QWidget* controlo);

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    using QObject::QObject;
    const QEvent* reenviado_ = nullptr; // a replaced character on its way to the control
};
