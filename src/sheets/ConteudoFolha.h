#pragma once

#include "core/Montante.h"
#include "sheets/CFornecedores.h"

#include <QString>

#include <optional>
#include <vector>

// What the A3 and the A4 detail bodies of a supplier sheet share: their
// options, their running totals and the amounts of a payee's documents. Each
// format lays its own lines out of them (ConteudoA3, ConteudoA4).
namespace ConteudoFolha {

struct Opcoes {
    // Chapter and division sub-accounts (codes of up to 5 characters)
    // printed; without it A3 leaves their lines empty and A4 leaves them out.
    bool imprimeCapDivisao = true;
    // A payee with a single document shows (and counts) its partial too.
    bool parciaisUmDocumento = false;
};

// What the three amount columns have printed so far, carried from page to
// page.
struct Totais {
    Montante parciais; // partial amounts printed
    Montante somas;    // payee sums
    Montante dotacoes; // heading totals
};

// A payee's documents: each document's net amount (its value less its
// withholding) is a partial only when the payee has several documents or the
// option asks for it with one alone; the payee's sum counts every document.
struct Documentos {
    struct Documento {
        std::optional<QString> numero; // none for an internal payee
        QString data;                  // stored form
        std::optional<Montante> parcial;
    };

    std::vector<Documento> documentos;
    Montante soma;

    static Documentos de(const CFornecedores& fornecedor, bool parciaisUmDocumento);
};

} // namespace ConteudoFolha
