#pragma once

#include "controls/ComboNumerado.h"

// A drop-down list of the twelve months, read and set by number (1 January).
class ComboMes : public ComboNumerado {
    Q_OBJECT

public:
    explicit ComboMes(QWidget* parent = nullptr);

    QVariant Mes() const { return numero(); }
    // 1 to 12 select their month; anything else selects January.
    void setMes(const QVariant& valor) { defineNumero(valor); }
    QVariant DMes() const { return nomeSeleccionado(); }
    void setDMes(const QVariant&) {} // the name only follows the number
};
