/*
 * Turns the result of a supplier account statement into a listing: descricao sets out the page and
 * linhas gives the rows that fill it. Both walk r.contas in the same order, because the header
 * callback gets a group number and uses it as an index into the suppliers. The Celula enum ties
 * the parts together: its values are the positions of the cells in a row, of the columns, and of
 * the texts in a paid row's format, so a change to its order has to be made in all of them.
 */
#include "ledger/ui/ImpressaoExtractoFornecedores.h"

#include "printing/cPrinter.h"

#include "controls/EDiv.h"

#include <memory>

namespace ImpressaoExtractoFornecedores {

namespace {

using ExtractoFornecedores::Conta;
using ExtractoFornecedores::Movimento;

// The cells of a row: the columns, then a paid row's sheet number and date.
enum Celula { Data, Tipo, Numero, Facturado, Pago, Saldo, Folha, DataFolha };

// An absent amount still gives a cell, so the cells after it keep their index.
CelulaListagem montante(const std::optional<Montante>& m) { return m ? CelulaListagem(*m) : CelulaListagem(); }

// A paid row takes 5 mm: its sheet number above right of the paid amount,
// the sheet's date and the balance 1 mm lower.
FormatoRegisto linhaPaga()
{
    const auto t = [](Celula celula, double x, double dy = 0) {
        TextoRegisto r;
        r.celula = celula;
        r.x = x;
        r.dy = dy;
        return r;
    };
    const auto direita = [&](Celula celula, double x, double dy = 0) {
        TextoRegisto r = t(celula, x, dy);
        r.aDireita = true;
        return r;
    };
    // The sheet number starts at 135, where the right-aligned paid amount ends, so the two do not
    // overlap however long the amount is.
    TextoRegisto folha = t(Folha, 135, -1);
    folha.tamanho = 6;
    TextoRegisto dataFolha = t(DataFolha, 136, 1);
    dataFolha.tamanho = 6;
    // Takes the same 5 and doFim as the Saldo column in descricao, so that paid and unpaid rows
    // line up; change both together.
    TextoRegisto saldo = direita(Saldo, 5, 1);
    saldo.doFim = true;
    return {{t(Data, 0), t(Tipo, 25), t(Numero, 32), direita(Facturado, 95), direita(Pago, 135), folha, dataFolha,
             saldo},
            5};
}

// The supplier's block of the header, from its record.
void cabecalho(cPrinter& job, const Conta& c, int pagina)
{
    job.PFont(QStringLiteral("courier new"), 10);
    job.L(QStringLiteral("Fornecedor: ") + c.codigo, 40, 0);
    job.L(QStringLiteral("C.Custo...: ") + c.centroCusto, 45, 0);
    job.L(QStringLiteral("Situação..: ") + c.situacao, 50, 0);
    job.L(QStringLiteral("Familia...: ") + c.familia, 55, 0);
    job.PFont(QStringLiteral("arial"), 10, true);
    // An empty text is skipped but keeps its height: without an address, the locality still prints
    // at 50 and does not move up to 45.
    const std::pair<const QString*, double> linhas[] = {{&c.nome, 40}, {&c.morada, 45}, {&c.local, 50}};
    for (const auto& [texto, y] : linhas)
        if (!texto->isEmpty())
            job.L(*texto, y, 90);
    job.PFont(QStringLiteral("Times New Roman"), 10, true);
    job.r(QStringLiteral("Página: %1").arg(pagina), 55, job.MX());
}

} // namespace

DescricaoListagem descricao(const QString& entidade, const QString& periodo,
                            const ExtractoFornecedores::Resultado& r)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::ExtratoFornecedor);
    d.entidade = entidade;
    d.periodo = periodo;
    d.colunas = {{QStringLiteral("Data"), 0, false, {}},
                 {QStringLiteral("Ti"), 25, false, {}},
                 {QStringLiteral("Número"), 32, false, {}},
                 {QStringLiteral("Facturado"), 95, true, {}},
                 {QStringLiteral("Pago"), 135, true, {}},
                 {QStringLiteral("Saldo"), 5, true, {}}};
    d.colunas[Saldo].doFim = true;
    // Pairs the Saldo column with cells 3 and 4, Facturado and Pago. The opening row built by
    // linhas fills those two and gives no Saldo cell.
    d.colunas[Saldo].diferenca = std::pair(int(Facturado), int(Pago));
    // Index 0, the value linhas puts in formato for a paid row.
    d.formatos = {linhaPaga()};
    // The header holds only what it prints of each supplier.
    auto contas = std::make_shared<std::vector<Conta>>();
    contas->reserve(r.contas.size());
    for (const Conta& c : r.contas) {
        Conta ficha;
        ficha.codigo = c.codigo;
        ficha.nome = c.nome;
        ficha.morada = c.morada;
        ficha.local = c.local;
        ficha.centroCusto = c.centroCusto;
        ficha.situacao = c.situacao;
        ficha.familia = c.familia;
        contas->push_back(std::move(ficha));
    }
    // The description keeps this callback after descricao returns, so it captures the shared
    // pointer by value and does not depend on r. The sign is tested before the cast, as -1 would
    // become a huge std::size_t; a number outside the list prints no supplier block.
    d.cabecalhoGrupo = [contas](cPrinter& job, int grupo, int pagina) {
        if (grupo >= 0 && std::size_t(grupo) < contas->size())
            cabecalho(job, (*contas)[std::size_t(grupo)], pagina);
    };
    return d;
}

std::vector<LinhaListagem> linhas(const ExtractoFornecedores::Resultado& r)
{
    std::vector<LinhaListagem> linhas;
    for (const Conta& c : r.contas) {
        LinhaListagem abertura;
        abertura.abreGrupo = true;
        // Every account gets an opening row, even one without movements; otherwise the group
        // numbers would slip against the contas the header looks up.
        abertura.celulas = {{}, {}, {}, c.facturadoAnterior, c.pagoAnterior};
        linhas.push_back(std::move(abertura));
        for (const Movimento& m : c.movimentos) {
            LinhaListagem l;
            // A paid movement carries its value in both columns: one of 100 puts 100 under
            // Facturado and 100 under Pago, which leaves their difference as it was.
            l.celulas = {celulaTexto(Diversos.GData(m.data)), celulaTexto(m.tipo), celulaTexto(m.numero),
                         montante(m.valor), m.pago ? montante(m.valor) : CelulaListagem(), m.saldo};
            if (m.pago) {
                l.formato = 0;
                // The sheet cells must follow in this order, to land on Folha (6) and DataFolha
                // (7). A paid row without a sheet ends at Saldo, with six cells.
                if (m.folha) {
                    l.celulas.push_back(QStringLiteral("(") + *m.folha + QStringLiteral(")"));
                    l.celulas.push_back(celulaTexto(Diversos.GData(m.dataFolha)));
                }
            }
            linhas.push_back(std::move(l));
        }
    }
    return linhas;
}

} // namespace ImpressaoExtractoFornecedores
