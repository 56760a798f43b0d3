#pragma once

#include "core/Montante.h"
#include "printing/DescricaoListagem.h"
#include "printing/LinhaListagem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class cPrinter;

// Lays a listing out on a started print job: page header, the rows with the
// page-break test before every line (rows, headings, the totals line; only a
// record's first line where the description says so; none before a record
// whose format says so), the running totals carried over each break, the
// totals line and one footer a page. A row is
// one line in the columns, with further lines below, or a record in a layout
// of its own (FormatoRegisto). Rows may open groups with page runs of their
// own (LinhaListagem::abreGrupo): each closes the one before with its totals
// line and footer. The rows were computed before; nothing here reads the
// database.
class ImpressaoListagem {
public:
    ImpressaoListagem(cPrinter& job, const DescricaoListagem& descricao);

    // The whole body. False when the user cancelled at the progress box: the
    // last page then has neither totals line nor footer.
    bool imprime(const std::vector<LinhaListagem>& linhas);

    // The pieces, for listings that lay out more than rows.
    void CabListagem(int pagina);
    // Breaks the page when a block of `linhas` body lines starting at the
    // current line would reach the break line; true when it broke.
    bool testaSalto(int linhas = 1);
    void Salto();
    void LinhaTransporte(double y, const QString& rotulo, double x);
    void imprimeLinha(const LinhaListagem& linha);
    void imprimeTotais();

    double Linha() const { return linha_; }
    int pagina() const { return pagina_; }
    const std::vector<Montante>& totais() const { return totais_; }
    // A column's running figure: its sum, or the difference it names.
    Montante total(std::size_t coluna) const;

private:
    void imprimeCelulas(const std::vector<CelulaListagem>& celulas, double y, bool cortaTextos);
    void imprimeRegisto(const LinhaListagem& linha, const FormatoRegisto& formato);
    void abreGrupo(const LinhaListagem& abertura);
    // The totals line and the footer that end a page run.
    void fechaPagina();
    // A detail row's amounts in the columns of amounts, cell by column.
    void somaTotais(const LinhaListagem& linha);
    // Breaks the page when a block reaching `extensao` below the current
    // line would reach the break line (of a subtotal or totals line when
    // `total`).
    bool saltaSe(double extensao, bool total = false);
    double linhaDeSalto(bool total) const;
    double xDe(double x, bool doFim) const;
    QString textoCelula(const CelulaListagem& celula) const;
    void fonteNegrito();
    void fonteTransporte();
    void fonteCorpo();

    cPrinter& job_;
    const DescricaoListagem& d_;
    double linha_ = 0;
    int pagina_ = 1; // within the group, in a listing of page runs per group
    int grupo_ = -1;  // the open group, from 0; -1 before any
    bool emPagina_ = false; // a page run is open: its header printed, its totals and footer to come
    std::vector<Montante> totais_; // one per column; 0 in text columns
};

// A report window's print run: the destination prompt, the rows computed,
// a new document on the job, its pages laid out, and Show. False when
// nothing was shown or printed (prompt cancelled, no rows where the
// description asks for them); a cancelled layout still shows its pages.
bool ExecutaListagem(cPrinter& job, const DescricaoListagem& descricao,
                     const std::function<std::vector<LinhaListagem>()>& calculaLinhas);

// The pages and rows of a listing that knows them only once the destination
// is chosen (further questions, a table found empty).
struct ListagemPreparada {
    DescricaoListagem descricao;
    std::vector<LinhaListagem> linhas;
};

// The same run for such a listing: `prepara` runs after the destination
// prompt and gives none when nothing is to be printed (it told the user why).
bool ExecutaListagem(cPrinter& job, const QString& tituloPergunta, const QString& mensagemPergunta,
                     const std::function<std::optional<ListagemPreparada>()>& prepara,
                     const QString& opcaoEcran = QStringLiteral("&Ecran"),
                     const QString& opcaoImpressora = QStringLiteral("&Impressora"));

// A document of several listings whose rows were computed before the
// prompt: each from a page of its own, the pages numbered together, named
// and turned as the first says. A cancel at the progress box ends the
// listing it stops; the next one goes on.
bool ExecutaListagens(cPrinter& job, const QString& tituloPergunta, const QString& mensagemPergunta,
                      const std::vector<ListagemPreparada>& partes);
