#pragma once

#include "core/Montante.h"
#include "sheets/CCRubricas.h"
#include "sheets/ConteudoFolha.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The body of the A3 detail side of a supplier sheet: one entry per 6 mm
// line, in printing order, with what each column of the line holds and the
// running totals once the line is printed. The print only places the lines,
// breaking pages between them and carrying the totals.
struct ConteudoA3 {
    using Totais = ConteudoFolha::Totais;
    using Opcoes = ConteudoFolha::Opcoes;

    // What the description column holds, which sets its font and width.
    enum class Tipo { Vazia, SubConta, Rubrica, Interessado, Morada, CodPostal, Documento, Tesouraria };

    struct Linha {
        Tipo tipo = Tipo::Vazia;
        std::optional<int> ordem; // order number of a payee or of the Treasury
        QString conta;            // code of a sub-account or heading, printed in pieces
        QString descricao;        // as printed, before any cut to the column
        std::optional<QString> contrib;
        // A document's entries.
        std::optional<QString> numero;
        std::optional<QString> data; // stored form
        std::optional<Montante> parcial;
        // The payee's closing entries and the heading total.
        std::optional<QString> nib;
        std::optional<Montante> soma;
        std::optional<Montante> dotacao;
        Totais totais;
    };

    // Never empty: the last line is the Treasury's, or an empty one when the
    // sheet withheld nothing. Each line is one advance below the one before.
    std::vector<Linha> linhas;
    // The final sum row: the last running totals, with the withholdings
    // added to the heading totals so that the last column closes on the
    // sheet's gross amount.
    Totais soma;

    // local and tcontrib are configura's, for the Treasury's line.
    static ConteudoA3 monta(const CCRubricas& arvore, const Opcoes& opcoes, const QString& local,
                            const QString& tcontrib);

    // A code cut by character position: chapter (1-2), division (4-5),
    // subdivision (7-8), economic code (10-15), sub-heading letter (17-18);
    // a piece past the code's end is empty.
    static std::array<QString, 5> pedacosConta(const QString& conta);
};
