#pragma once

#include "printing/FonteTexto.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <optional>

// The layout of a cover "MOD. F - 4": each element's place, font and fixed
// text, held as data so that one drawing routine prints every variant. The
// plain A4 cover is the reference; every other variant is that layout with a
// table of differences.
enum class ElementoRosto {
    // Header block.
    Logotipo, Cab1, Cab2, Cab3, Cab4, Cab5, Contribuinte,
    // Control boxes.
    Autorizacao, RegraAutorizacao, NumeroFolha, RegraNumeroFolha, Conferida, DataConferida,
    // Payment order.
    Paragrafo, Extenso1, Extenso2, Extenso3, Interessados, InteressadosAposLinha3, TituloAssinatura1,
    RegraAssinatura1, LocalData, Cabimento, ChefeDelegacao, TituloAssinatura2, RegraAssinaturaEsquerda,
    RegraAssinaturaDireita, RegraFecho,
    // Sheet line.
    Ano, Meses, Folha, RegraFolha,
    // Heading table: a row's y is the table's; the total's comes from the rows.
    Nivel1, Nivel2, Nivel3, Nivel4, Nivel5, ValorRubrica, RotuloTotal, ValorTotal, RegraFecho1, RegraFecho2,
    // Withholdings block: the y of a kind line and of the two totals are those
    // of no kind line printed; each kind line moves them one row down.
    RotuloDescontos, RotuloTipo, ValorTipo, RotuloTotDescontos, ValorTotDescontos, RotuloLiquido, ValorLiquido,
    // Footnotes and footer.
    NotaA, NotaB, NotaC, RegraNotas, Rodape, Modelo,
};

struct ModeloRosto {
    // L left from x; R right-aligned ending 1 mm left of x; C centred between
    // x and the printable width; M a paragraph from x to the right margin;
    // Regra a rule from x to x2; Imagem the logo at its own size, top at y.
    enum class Operacao { L, R, C, M, Regra, Imagem };

    struct Posicao {
        Operacao operacao = Operacao::L;
        double x = 0;
        double y = 0;
        double x2 = 0;
        FonteTexto fonte;
        QString texto; // the fixed text; empty where the data give it
        bool desenha = true;
    };

    // A change to one element; what it leaves out stays.
    struct Diferenca {
        ElementoRosto elemento;
        std::optional<double> x{};
        std::optional<double> y{};
        std::optional<double> x2{};
        std::optional<FonteTexto> fonte{};
        std::optional<QString> texto{};
        std::optional<bool> desenha{};
    };

    std::map<ElementoRosto, Posicao> elementos;
    // Heading rows: the first's y, the distance between rows and how many a
    // page holds; the total line stands desvioTotal below the row after the
    // last one.
    double primeiraLinha = 0;
    double passoLinha = 0;
    int linhasPorPagina = 0;
    double desvioTotal = 0;
    // The total line is followed by the withholdings block.
    bool comDescontos = false;
    // Added to every x: a cover on the right half of an A3 sheet.
    double deslocamentoX = 0;

    const Posicao& operator[](ElementoRosto e) const { return elementos.at(e); }

    // This layout with the differences applied.
    ModeloRosto com(std::initializer_list<Diferenca> diferencas) const;

    // The A4 portrait covers, plain and with withholdings.
    static const ModeloRosto& A4();
    static const ModeloRosto& A4ComDescontos();
    // The covers on the right half of an A3 landscape sheet, each its A4
    // layout moved 210 mm right with its own differences.
    static const ModeloRosto& A3();
    static const ModeloRosto& A3ComDescontos();
};
