#pragma once

#include "core/PontoParagem.h"

#include <QStringList>

#include <functional>
#include <mutex>

// Listens to the program's stop points (PontoParagem) while it lives, then
// puts back the listener it found, whatever way the test ends: notes each
// point passed, in order, and runs `accao` at each (the test's step at that
// moment, on the thread that passed it). Points may pass on several threads.
class EscutaPontos {
public:
    explicit EscutaPontos(PontoParagem::Escuta accao = {});
    ~EscutaPontos();
    EscutaPontos(const EscutaPontos&) = delete;
    EscutaPontos& operator=(const EscutaPontos&) = delete;

    // The points passed so far, in the order they were passed.
    QStringList passados() const;

private:
    mutable std::mutex trinco_;
    QStringList passados_;
    PontoParagem::Escuta accao_;
    PontoParagem::Escuta anterior_;
};
