#pragma once

#include "printing/PaginaImpressa.h"

#include <QRectF>
#include <QString>

#include <vector>

// Where a text appears on a recorded page: the matched part of each text
// item, measured in the item's font where the renderer draws it, in
// millimetres. In reading order: top to bottom, then left to right.
namespace ProcuraTexto {

std::vector<QRectF> ocorrencias(const PaginaImpressa& pagina, const QString& texto, Qt::CaseSensitivity caixa);

} // namespace ProcuraTexto
