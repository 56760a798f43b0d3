#pragma once

#include "controls/RotuloFixo.h"

// A caption showing a file's path. A path longer than the caption is cut in
// the middle of its folder, so that the start of the folder and the whole
// file name stay in view, and the whole path is its tooltip. text() is the
// whole path; the caption's size never follows it.
class RotuloCaminho : public RotuloFixo {
    Q_OBJECT
public:
    using RotuloFixo::RotuloFixo;

    QString textoMostrado() const override;
};
