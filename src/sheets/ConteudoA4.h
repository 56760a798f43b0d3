#pragma once

#include "core/Montante.h"
#include "sheets/CCRubricas.h"
#include "sheets/ConteudoFolha.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The body of the A4 detail pages of a supplier sheet: one entry per printed
// line, in printing order, with what it holds, how the line position moves
// around it, and the running totals in force when it advances. The print
// only places the entries, breaking pages at the advances and carrying the
// totals.
struct ConteudoA4 {
    using Totais = ConteudoFolha::Totais;
    using Opcoes = ConteudoFolha::Opcoes;

    // What the entry holds, which sets its columns and fonts.
    enum class Tipo {
        SubConta,              // conta and texto (the title)
        Rubrica,               // conta and texto, ruled below
        Interessado,           // ordem and texto (the name, cut to its column)
        Endereco,              // texto: the street, or the place and postal code
        Contribuinte,          // texto: the supplier's taxpayer line
        Documento,             // texto ("Idem" after the first), numero, data, parcial
        Fecho,                 // the supplier's soma and nib
        Separador,             // the rule under a supplier
        Total,                 // the heading's dotacao
        Tesouraria,            // ordem and texto
        ContribuinteTesouraria // texto and dotacao (the withholdings)
    };

    struct Linha {
        Tipo tipo = Tipo::SubConta;
        std::optional<int> ordem;
        QString conta;
        QString texto;
        std::optional<QString> numero;
        QString data; // stored form
        std::optional<Montante> parcial;
        QString nib;
        std::optional<Montante> soma;
        std::optional<Montante> dotacao;
        // Before the entry, the position goes back this far (mm) unless the
        // last advance opened a new page: closing values stand on the line
        // above, or on the first line of the new page.
        int16_t recua = 0;
        // After the entry, the position advances this far (mm); 0 leaves the
        // next entry on the same line.
        int16_t passo = 0;
        // The totals in force at that advance.
        Totais totais;
    };

    std::vector<Linha> linhas;
    // The closing sum line: the last running totals, with the withholdings
    // added to the heading totals so that the last column closes on the
    // sheet's gross amount.
    Totais soma;

    // local and tcontrib are configura's, for the Treasury's lines.
    static ConteudoA4 monta(const CCRubricas& arvore, const Opcoes& opcoes, const QString& local,
                            const QString& tcontrib);
};
