#pragma once

#include <QString>

// The budget benchmarks' year: 200,000 movements over 2,000 movement
// headings of the chart (codes "01.aa.bb.0101cc.L"), their budget movements
// and commitment links, under monthly budget control. Made once a run, on
// first use.
namespace AnoOrcamento {

constexpr int Rubricas = 2000;
constexpr int Movimentos = 200000;

// The code of heading i (0 to Rubricas - 1).
QString rubrica(int i);
// The heading the per-heading benchmarks ask for: one of average size.
const QString& rubricaMedida();

// The year file, made on first use.
const QString& caminho();
// Makes the year file again.
void refaz();

} // namespace AnoOrcamento
