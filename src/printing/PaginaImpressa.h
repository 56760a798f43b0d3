#pragma once

#include "printing/ItemPagina.h"

#include <QSizeF>

#include <vector>

// One page of a document: its paper (millimetres, width first, as the page
// lies: a landscape A4 is 297 x 210) and what is drawn on it, in order.
struct PaginaImpressa {
    QSizeF papel;
    std::vector<ItemPagina> itens;
};
