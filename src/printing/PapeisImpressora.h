#pragma once

#include <QList>
#include <QPageSize>

#include <functional>
#include <optional>

// What paper the default printer takes, asked before a job that needs a
// paper every printer may not have.
namespace PapeisImpressora {

// The page sizes of the default printer; none when there is no printer.
using Fonte = std::function<std::optional<QList<QPageSize>>()>;

// True when the default printer offers the paper; false without a printer.
bool predefinidaPermite(QPageSize::PageSizeId papel);

// Answers in place of the printers installed until called again with an
// empty function (a test's printer, or none).
void substitui(Fonte fonte);

} // namespace PapeisImpressora
