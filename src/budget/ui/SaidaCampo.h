#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// A text field of the budget windows checked when the user leaves it. The
// check runs while the focus is leaving; what it refuses (a box, the focus
// back to the field) waits until that focus change is over, because a box
// or a focus move made inside it would set off the leave checks of other
// fields. Entering the field selects its text (and then runs `entra`).
class SaidaCampo : public QObject {
    Q_OBJECT
public:
    SaidaCampo(QLineEdit* campo, std::function<void()> verifica, QObject* pai,
               std::function<void()> entra = {});

    // Queues the box with the text, then the focus back to the field.
    static void recusa(const QString& texto, QWidget* campo);
    // Shows what waits now; true when it included a refusal. A button that
    // the user clicks straight from a field calls it first, so that the
    // field's refusal stops the click.
    static bool mostraJa();

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    QLineEdit* campo_;
    std::function<void()> verifica_;
    std::function<void()> entra_;
};
