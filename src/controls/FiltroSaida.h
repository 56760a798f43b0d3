#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// What the fields of a window do as the user enters and leaves them, for
// fields that check what was typed on leaving. Entering a field selects its
// text once the focus has settled, unless the window says otherwise;
// leaving it runs the window's check, but only when the user moved on
// (focoDoUtilizador) and not while a queued focus move of the checks is
// under way (AvisosCampo). What the check refuses goes through AvisosCampo.
class FiltroSaida : public QObject {
    Q_OBJECT
public:
    struct Accoes {
        // In place of selecting the text: what entering the field does.
        std::function<void(QWidget* campo, Qt::FocusReason razao)> entra;
        // The check of a field the user left.
        std::function<void(QWidget* campo)> sai;
        // A key pressed in the field; true when it is spent.
        std::function<bool(QWidget* campo, QKeyEvent* tecla)> tecla;
    };

    FiltroSaida(Accoes accoes, QObject* pai);

    // Watches the field (a line edit or an editable combo box).
    void vigia(QWidget* campo);

    // Selects the whole text of the field once the focus has settled.
    static void seleccionaDepois(QWidget* campo);

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    Accoes accoes_;
};
