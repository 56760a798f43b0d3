#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Lets failure messages show Qt texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
