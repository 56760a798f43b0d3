#pragma once

#include <QDate>
#include <QDateTime>

// The workstation's clock as the program reads the moment and the day for
// what it proposes and tells: the system's, or one a test stops at a moment
// of its choosing (a day's last second, the next day's first) to see what
// the program does across midnight without waiting for it.
namespace Relogio {

QDateTime agora();
QDate hoje();
// The clock stopped at `momento` until set again; an invalid one gives the
// system's clock back.
void fixa(const QDateTime& momento);

} // namespace Relogio
