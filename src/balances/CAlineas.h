#pragma once

#include <QString>

// One alínea of a CCAlineas: its code as it was given, trimmed or not.
class CAlineas {
public:
    QString Codigo;
};
