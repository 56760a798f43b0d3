#pragma once

#include <QCursor>
#include <QGuiApplication>

// The busy pointer while a long piece of work runs; the previous pointer
// comes back when the guard goes, however the work ends.
class Ampulheta {
public:
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};
