#pragma once

#include <QString>

// A parent heading of the chart printed above a heading of the sheet tree.
struct CSubConta {
    QString Codigo;
    QString Titulo;
};
