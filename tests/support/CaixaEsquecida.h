#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// A modal box that no test answers would hold its test until the run's
// timeout: one still up after a while fails the test that is running,
// naming the box, and is closed so the run goes on.
class CaixaEsquecida : public QObject {
public:
    explicit CaixaEsquecida(int segundos = 20);

private:
    void verifica();

    int segundos_;
    QTimer relogio_;
    QPointer<QWidget> caixa_;
    QDeadlineTimer prazo_;
};
