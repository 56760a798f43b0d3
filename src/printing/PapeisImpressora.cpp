/*
 * Answers whether a printer takes a paper from one list of sizes: the substitute source's when one
 * is set, the default printer's otherwise.
 */
#include "printing/PapeisImpressora.h"

#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace {

PapeisImpressora::Fonte& substituta()
{
    static PapeisImpressora::Fonte f;
    return f;
}

std::optional<QList<QPageSize>> daPredefinida()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    return info.supportedPageSizes();
}

} // namespace

namespace PapeisImpressora {

bool predefinidaPermite(QPageSize::PageSizeId papel)
{
    const std::optional<QList<QPageSize>> tamanhos = substituta() ? substituta()() : daPredefinida();
    // No list (no printer) and an empty list both give false, so a job needing this paper is
    // refused either way.
    return tamanhos && std::any_of(tamanhos->begin(), tamanhos->end(),
                                   [papel](const QPageSize& t) { return t.id() == papel; });
}

void substitui(Fonte fonte) { substituta() = std::move(fonte); }

} // namespace PapeisImpressora
