#pragma once

#include "core/Montante.h"
#include "printing/FonteTexto.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class cPrinter;

// A column of a listing: texts start at x, amounts end 1 mm left of x and
// are carried and totalled.
struct ColunaListagem {
    QString titulo;
    double x = 0;
    bool valor = false;
    // Texts are cut to it, with "..."; an amount or a right-aligned text
    // has that room left of its end and is fitted into it when wider
    // (cPrinter::rAjustado).
    std::optional<double> largura;
    bool doFim = false;            // x counts back from MX
    bool aDireita = false;         // a text ending 1 mm left of x, as amounts do; not totalled
    // An amount column whose carried and total figure is the first column's
    // less the second's (a balance), never the sum of its cells.
    std::optional<std::pair<int, int>> diferenca = {};
    // An amount column whose carried and total figure is worked out from the
    // running sums of the columns (one a column, by index), never the sum of
    // its cells.
    std::function<Montante(const std::vector<Montante>& somas)> calculada = {};
    // An amount column summed for the computed ones, never printed.
    bool oculta = false;

    // Its cells add to its running figure.
    bool somada() const { return valor && !diferenca && !calculada; }
};

// One text of a record laid out on lines of its own: a cell of the row or a
// fixed label, in the body's font made bold or italic.
struct TextoRegisto {
    double dy = 0; // below the record's first line
    double x = 0;
    int celula = -1; // the row's cell it prints; -1 prints the label
    QString rotulo;
    bool negrito = false;
    bool italico = false;
    bool aDireita = false; // ends 1 mm left of x, as amounts do
    bool doFim = false;    // x counts back from MX
    std::optional<double> tamanho; // a size of its own, else the body's
    // A left-aligned text is cut to it, with "..."; a right-aligned one has
    // that room left of its end and is fitted into it when wider.
    std::optional<double> largura = {};

    // A cell of the row, or a fixed label, `dy` below the record's first line.
    static TextoRegisto daCelula(int celula, double x, double dy = 0, bool negrito = false)
    {
        TextoRegisto t;
        t.dy = dy;
        t.x = x;
        t.celula = celula;
        t.negrito = negrito;
        return t;
    }
    static TextoRegisto doRotulo(const QString& rotulo, double x, double dy = 0, bool negrito = false)
    {
        TextoRegisto t = daCelula(-1, x, dy, negrito);
        t.rotulo = rotulo;
        return t;
    }
};

// A record's own layout, for rows that are not one line in the columns.
// A format without texts and with no step is a row that prints nothing but
// still has its break tested.
struct FormatoRegisto {
    std::vector<TextoRegisto> textos;
    double passo = 4; // from the record's first line to the next record's
    // A rule from x 0 to MX this far below the record's first line.
    std::optional<double> regua = {};
    // Printed where the body stands, with no break test before it.
    bool semSalto = false;
};

// How the header names the entity and the listing.
enum class EstiloCabecalho {
    Relatorio, // centred in Arial 14: entity, the program's line and the title
    Tabela,    // from x 0 in Times New Roman bold: entity 16 at y 8, page title 12 at y 15
    Linha,     // the page title alone, centred in Times New Roman 12 on a rule at y 10
    Mapa,      // centred in Times New Roman 12 bold: entity at y 10, the program's line at 17, the title at 22
};

// A criterion line of the page header ("Rúbrica.......: " and its value, "*"
// when every value is taken).
struct CriterioCabecalho {
    QString rotulo;
    QString valor;
    double x = 0;
    double y = 0;
};

// Where a page that breaks carries its running totals.
enum class TransporteListagem {
    Nenhum,
    NoPe,          // at the foot of the page that ends
    NoPeENaCabeca, // "a Transportar" at the foot, "Transporte" under the next header
};

// The page layouts the listing windows are built on.
enum class VarianteListagem {
    MovimentoOrdenados,
    DiarioOrcamento,
    CativosEmAberto,
    ListagemPlano,
    BalancoExecucaoPlano,
    DiarioFornecedores,
    BalanceteFornecedores,
    ExtratoFornecedor,
    HistoricoRubrica,
    Tabelas, // the reference tables: their own header, records of several lines, no totals
};

// Everything a listing states about its pages; its rows come separately.
// Positions are millimetres from the margins, a text's y its line bottom.
struct DescricaoListagem {
    // Page header.
    QString titulo;   // under the entity's name; also the document's name
    QString entidade; // "titulo" of the settings record
    EstiloCabecalho cabecalho = EstiloCabecalho::Relatorio;
    QString tituloPagina; // the header's title when it differs from the document's
    bool paisagem = false;
    QString periodo; // "De ... a ...", its own line at y 30 when not empty
    std::vector<CriterioCabecalho> criterios;
    FonteTexto fonteCriterios{QStringLiteral("courier new")};
    bool tituloPaginaNegrito = true; // the page title of the Tabela header
    double yReguaCriterios = 50;
    bool reguaCriterios = true; // the rule at yReguaCriterios
    double yTitulos = 55;
    double yReguaTitulos = 57;
    double tamanhoTitulos = 10; // the column titles, bold
    // Further header lines of a listing, drawn on every page with its number.
    std::function<void(cPrinter&, int pagina)> extraCabecalho;
    // Header lines of a group with page runs of its own (rows that open one,
    // LinhaListagem::abreGrupo): the group, counted from 0, and its page.
    std::function<void(cPrinter&, int grupo, int pagina)> cabecalhoGrupo;

    // Body.
    std::vector<ColunaListagem> colunas;
    FonteTexto fonteCorpo;       // Times New Roman 10
    double tamanhoNegrito = 10; // carried and totals lines, headings, subtotals
    double primeiraLinha = 63;
    std::optional<double> primeiraLinhaSeguinte; // after a break, when it differs
    double margemSalto = 15;                     // the page breaks at MY - margemSalto
    std::optional<double> linhaSalto;            // or at this fixed line, whatever the paper
    double passo = 4;                            // one body line
    // Layouts of records that are not one line in the columns; a row names
    // its own by index.
    std::vector<FormatoRegisto> formatos;
    // Only a record's first line is tested for the break: its further lines
    // may reach below the break line (otherwise a record is kept whole).
    bool saltoNaPrimeiraLinha = false;

    // Carried totals and totals line.
    TransporteListagem transporte = TransporteListagem::NoPe;
    QString rotuloTransporte = QStringLiteral("Transporte..................:");
    double xTransporte = 83;
    // The carried line this far above MY, wherever the body stopped; else
    // espacoTransporte below the next line's position.
    std::optional<double> transporteAcimaDoFim;
    double espacoTransporte = 2;
    QString rotuloTransporteCabeca; // under the next header, NoPeENaCabeca only
    double yTransporteCabeca = 0;
    bool temTotais = true;
    QString rotuloTotais = QStringLiteral("Totais......................:");
    double xTotais = 83;
    double espacoTotais = 2; // from the next line's position to the totals line
    bool reguaTotais = false; // a rule across at the next line's position, above the totals
    int casasDecimais = 2;
    // The carried lines' bold size when it is not tamanhoNegrito.
    std::optional<double> tamanhoTransporte;
    // The labels of the carried and totals lines in this bold size, their
    // figures in the line's own.
    std::optional<double> tamanhoRotulos;
    // Subtotal rows and the totals line move to the next page only when they
    // would reach the footer's band, not at the rows' break line; a subtotal
    // record is then tested whole, even where only first lines are.
    bool totaisAteAoRodape = false;
    // Under the header of a group's first page, where a carried line stands
    // on its later pages: this label and the group's starting figures.
    QString rotuloAberturaGrupo;

    // Run.
    QString tituloPergunta; // of the destination prompt; the document's title when empty
    QString mensagemPergunta = QStringLiteral("Tipo de Impressão Pretendida");
    QString opcaoEcran = QStringLiteral("&Ecran"); // the prompt's two answers
    QString opcaoImpressora = QStringLiteral("&Impressora");
    bool mostraProgresso = true;   // Wait once a row, with its cancel button
    bool rodapeAoCancelar = false; // a cancelled layout still ends its last page with the footer
    bool numeraPaginas = true;     // the job's "Página: n / N"; off where the header numbers them
    bool avisaSemRegistos = false; // no rows: textoSemRegistos and nothing printed
    QString textoSemRegistos = QStringLiteral("Não existem Registos nestas Condições !");

    // The page layout of a variant; columns, criteria and titles are the
    // listing's own.
    static DescricaoListagem variante(VarianteListagem v);

    double linhaAposSalto() const { return primeiraLinhaSeguinte.value_or(primeiraLinha); }
    const QString& tituloDaPagina() const { return tituloPagina.isEmpty() ? titulo : tituloPagina; }
};
