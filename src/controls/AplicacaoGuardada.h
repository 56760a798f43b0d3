#pragma once

#include <QApplication>

// The program's application object. Every handler runs its rules through the
// guarded call; should an exception still reach the event loop, it is shown
// here and the program goes on instead of ending. Qt's own dialogs speak
// Portuguese from before the first window opens, and every grid whose model
// describes its columns is sized by them (ColunasGrelha), and every line edit
// holds what is pasted into it on one line (Colagem). No window answers a
// focus or key event as it is destroyed (Destruicao). A key pressed with Alt
// (not AltGr) types nothing anywhere: it is an access key or nothing.
class AplicacaoGuardada : public QApplication {
public:
    AplicacaoGuardada(int& argc, char** argv);

    bool notify(QObject* destino, QEvent* evento) override;
};
