#pragma once

#include "printing/FonteTexto.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class cPrinter;

// A column of a listing: texts start at x, amounts end 1 mm left of x and
// are carried and totalled.
struct ColunaListagem {
    QString titulo;
    double x = 0;
    bool valor = false;
    std::optional<double> largura; // texts are cut to it, with "..."
    bool doFim = false;            // x counts back from MX
    bool aDireita = false;         // a text ending 1 mm left of x, as amounts do; not totalled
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
};

// A record's own layout, for rows that are not one line in the columns.
struct FormatoRegisto {
    std::vector<TextoRegisto> textos;
    double passo = 4; // from the record's first line to the next record's
};

// How the header names the entity and the listing.
enum class EstiloCabecalho {
    Relatorio, // centred in Arial 14: entity, the program's line and the title
    Tabela,    // from x 0 in Times New Roman bold: entity 16 at y 8, page title 12 at y 15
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
    double yTitulos = 55;
    double yReguaTitulos = 57;
    double tamanhoTitulos = 10; // the column titles, bold
    // Further header lines of a listing, drawn on every page with its number.
    std::function<void(cPrinter&, int pagina)> extraCabecalho;

    // Body.
    std::vector<ColunaListagem> colunas;
    FonteTexto fonteCorpo;       // Times New Roman 10
    double tamanhoNegrito = 10; // carried and totals lines, headings, subtotals
    double primeiraLinha = 63;
    std::optional<double> primeiraLinhaSeguinte; // after a break, when it differs
    double margemSalto = 15;                     // the page breaks at MY - margemSalto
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
    QString rotuloTransporteCabeca; // under the next header, NoPeENaCabeca only
    double yTransporteCabeca = 0;
    bool temTotais = true;
    QString rotuloTotais = QStringLiteral("Totais......................:");
    double xTotais = 83;
    int casasDecimais = 2;
    // The carried lines' bold size when it is not tamanhoNegrito.
    std::optional<double> tamanhoTransporte;
    // Subtotal rows and the totals line move to the next page only when they
    // would reach the footer's band, not at the rows' break line.
    bool totaisAteAoRodape = false;

    // Run.
    QString tituloPergunta; // of the destination prompt; the document's title when empty
    QString mensagemPergunta = QStringLiteral("Tipo de Impressão Pretendida");
    QString opcaoEcran = QStringLiteral("&Ecran"); // the prompt's two answers
    QString opcaoImpressora = QStringLiteral("&Impressora");
    bool mostraProgresso = true;   // Wait once a row, with its cancel button
    bool avisaSemRegistos = false; // no rows: textoSemRegistos and nothing printed
    QString textoSemRegistos = QStringLiteral("Não existem Registos nestas Condições !");

    // The page layout of a variant; columns, criteria and titles are the
    // listing's own.
    static DescricaoListagem variante(VarianteListagem v);

    double linhaAposSalto() const { return primeiraLinhaSeguinte.value_or(primeiraLinha); }
    const QString& tituloDaPagina() const { return tituloPagina.isEmpty() ? titulo : tituloPagina; }
};
