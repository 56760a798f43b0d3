#pragma once

#include "controls/ComboNumerado.h"

// A drop-down list of the weekdays, read and set by number (1 Sunday).
class ComboSem : public ComboNumerado {
    Q_OBJECT

public:
    explicit ComboSem(QWidget* parent = nullptr);

    QVariant Dia() const { return numero(); }
    // 1 to 7 select their weekday; anything else selects Sunday.
    void setDia(const QVariant& valor) { defineNumero(valor); }
    QVariant dsemana() const { return nomeSeleccionado(); }
    void setDsemana(const QVariant&) {} // the name only follows the number
};
