#pragma once

#include "core/Relogio.h"

// The program's clock stopped at a moment for as long as this lives, then
// the system's again.
struct RelogioFixo {
    explicit RelogioFixo(const QDateTime& momento) { Relogio::fixa(momento); }
    ~RelogioFixo() { Relogio::fixa({}); }
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;
};
