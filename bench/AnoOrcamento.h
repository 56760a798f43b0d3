#pragma once

#include <QString>

// The budget benchmarks' year: by default 200,000 movements over 2,000
// movement headings of the chart (codes "01.aa.bb.0101cc.L"), their budget
// movements (three a heading, and one for every twenty movements), the
// commitment links, the suppliers' file, the sheet lines of the processed
// documents and receipts for some of them, under monthly budget control. A
// year of another size (50,000 or 1,000,000 movements, to see how a path
// grows) is made the same way from the same seed. Each size is made once a
// run, on first use.
namespace AnoOrcamento {

constexpr int Rubricas = 2000;
constexpr int Movimentos = 200000;
// The supplier file: every supplier code the movements use ("%08d", 0 to 499).
constexpr int FornecedoresFicha = 500;

// The code of heading i (0 to Rubricas - 1).
QString rubrica(int i);
// The heading the per-heading benchmarks ask for: one of average size.
const QString& rubricaMedida();

// The year file of that many movements, made on first use.
const QString& caminho(int movimentos = Movimentos);
// The same year on the server PUBL_PG_* names (AnoServidor), its rows
// copied from the file: its address, made on first use.
const QString& endereco(int movimentos = Movimentos);
// Makes the default year file again.
void refaz();

} // namespace AnoOrcamento
