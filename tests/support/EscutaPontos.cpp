/*
 * Notes each stop point under a mutex, then runs the test's action outside it, so an action that
 * calls passados() does not block itself.
 */
#include "EscutaPontos.h"

#include <utility>

EscutaPontos::EscutaPontos(PontoParagem::Escuta accao)
    : accao_(std::move(accao))
{
    anterior_ = PontoParagem::escuta([this](const char* ponto) {
        {
            const std::lock_guard<std::mutex> l(trinco_);
            passados_ << QString::fromLatin1(ponto);
        }
        if (accao_)
            accao_(ponto);
    });
}

EscutaPontos::~EscutaPontos() { PontoParagem::escuta(std::move(anterior_)); }

QStringList EscutaPontos::passados() const
{
    const std::lock_guard<std::mutex> l(trinco_);
    return passados_;
}
