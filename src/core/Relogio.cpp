/*
 * Gives the system's time unless fixa() has stored a moment, kept in an atomic that threads can
 * share.
 */
#include "core/Relogio.h"

#include <atomic>
#include <limits>

namespace {

// Marks "not stopped"; 0 could not, being a real moment, the epoch.
constexpr qint64 DoSistema = std::numeric_limits<qint64>::min();
std::atomic<qint64> fixado{DoSistema};

} // namespace

namespace Relogio {

QDateTime agora()
{
    const qint64 ms = fixado.load();
    return ms == DoSistema ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(ms);
}

QDate hoje() { return agora().date(); }

void fixa(const QDateTime& momento) { fixado.store(momento.isValid() ? momento.toMSecsSinceEpoch() : DoSistema); }

} // namespace Relogio
