#pragma once

#include "printing/FonteTexto.h"

#include <QString>

#include <optional>
#include <vector>

// The layout of an observations page: the A4 page and the left halves of the
// A3 cover sides, plain and with withholdings. Their differences are held
// here as data, so that one drawing routine prints all three.
struct ModeloObservacoes {
    // What follows the observation texts, each placed `avanco` mm below the
    // element before it. An amount line is its label, then its words 4 mm
    // lower and, when they take two lines, a second line 4 mm below; the
    // element after it counts from 4 mm below its last line of words.
    enum class Elemento {
        Responsavel,
        Iliquido, // the gross amount, always
        Liquido,  // the net amount, when the form has one to print
        LocalData,
        Assina,
        RegraAssinatura, // from x to x2, at its own y
        Selo,
        NomeAssina,
    };
    struct Passo {
        Elemento elemento;
        double avanco = 0;
        double x = 0;
        FonteTexto fonte{};
        FonteTexto fontePalavras{}; // an amount line's words
        double x2 = 0;
        // Kept on one page with the element before it.
        bool juntaAoAnterior = false;
    };

    // Title: centred over the printable width, or left-aligned at xTitulo.
    bool tituloCentrado = true;
    double xTitulo = 0;
    double yTitulo = 0;
    double yAposTitulo = 0;
    // The special text stops once the running position reaches this.
    double limiteTextoEspecial = 0;
    // Where the room of the texts ends on the right, in mm from the left
    // margin: the edge of the half of an A3 sheet. None: the printable width.
    std::optional<double> direita;
    // When set, the observations of the pairs and the general ones stop
    // there too.
    std::optional<double> limiteObservacoes;
    // Texts that would come below the closing note (15 mm above the foot)
    // go on to a new page instead, from yAposTitulo; without it everything
    // stays on the one page, the limits above keeping the texts short.
    bool continuaNoutraPagina = false;

    std::vector<Passo> fim;

    // The closing note, its y measured up from the printable height.
    double notaAcimaDoFundo = 0;
    FonteTexto fonteNota{};

    // The A4 page, and the left halves of the A3 sheet without and with
    // withholdings.
    static const ModeloObservacoes& A4();
    static const ModeloObservacoes& A3();
    static const ModeloObservacoes& A3ComDescontos();
};
