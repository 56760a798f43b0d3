#pragma once

#include "maps/MapaSubsidios.h"

#include <QString>
#include <QVariant>

#include <vector>

// The workbook of the subsidies map: one sheet per heading, each laid out
// as the printed map, from the same rows. Cells only: writing the file is
// the caller's.
namespace LivroSubsidios {

enum class Alinhamento { Geral, Centro, Direita };

struct Celula {
    int linha = 0;  // from 1, as the spreadsheet numbers rows
    int coluna = 0; // from 0: A
    QVariant valor; // a text, or a number (double)
    double tamanho = 6;
    bool negrito = false;
    bool bordas = false; // a thin line on all four sides
    bool quebra = false; // the text wraps within the column
    Alinhamento alinhamento = Alinhamento::Geral;
    QString formato; // a number format, "" general
};

struct Folha {
    QString nome;
    std::vector<double> larguras; // from A, in characters
    std::vector<Celula> celulas;
};

// The first data row; the column captions stand in the row above it.
inline constexpr int PrimeiraLinha = 10;

struct Dados {
    QString dataInicial; // the period's dates as the window shows them
    QString dataFinal;
    QString local; // the body's place (configura)
    MapaSubsidios::Locais locais;
};

// One sheet per group of rows, in their order, named after its heading
// code (a name Excel takes: unique whatever the case, without the
// characters it forbids): the title in A6, the captions in row 9, the rows
// from row 10 and the heading total in the row under them.
std::vector<Folha> folhas(const std::vector<MapaSubsidios::Linha>& linhas, const Dados& dados);

// Whether a spreadsheet shows the amount, in a number cell of two decimals,
// as the amount it is. It holds a number in 15 significant digits, and its
// display rounds the binary value it read to 15 digits again, which just
// below a power of ten it may count one place off (9.999.999.999.999,99
// shown as 10.000.000.000.000,00): an amount stays a number while its exact
// value takes at most 14 of them. Any other amount is written as the text
// the printed map shows, right-aligned as a number.
bool mostraComoNumero(const Montante& valor);

// "A10" for the cell.
QString endereco(int linha, int coluna);

} // namespace LivroSubsidios
