#pragma once

#include <QString>

// Whether two texts are equal, the same block answering at once: a text met
// again is most often the very block it was (a caller's own string run over
// and over, a code a table of repeated texts hands out to every row), and
// then needs no compare of its characters.
inline bool mesmoTexto(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}
