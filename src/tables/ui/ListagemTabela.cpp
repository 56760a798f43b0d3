/*
 * Pairs the page layout of each reference-table listing with a function that reads its rows, and
 * prints the pair. de() picks both for one table: the layout places cells by index, and the row
 * function builds each line's cells in that same order, so the two must change together. Nothing
 * is read in de(); ImprimeListagemTabela() hands the layout and a call to the row function to
 * ExecutaListagem(). Municipalities and parishes go through agrupa(), which puts heading lines
 * between the records.
 */
#include "tables/ui/ListagemTabela.h"

#include "tables/LeituraTabelas.h"

#include "printing/ImpressaoListagem.h"
#include "printing/cPrinter.h"

#include "controls/ChamadaGuardada.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"

namespace {

using Qual = ListagemTabela::Qual;

// A cell of the row (`celula`), or a fixed label when `celula` is -1.
TextoRegisto campo(int celula, double x, double dy = 0, bool negrito = false)
{
    // celula counts from 0 in the order in which the row function lists its cells.
    return TextoRegisto::daCelula(celula, x, dy, negrito);
}

// Labels are italic.
TextoRegisto rotulo(const QString& texto, double x, double dy)
{
    TextoRegisto t = TextoRegisto::doRotulo(texto, x, dy);
    t.italico = true;
    return t;
}

// Sets only the title and the position; the other members keep their defaults, and a column that
// needs more, such as the exchange rate, is changed by the caller.
ColunaListagem coluna(const QString& titulo, double x)
{
    ColunaListagem c;
    c.titulo = titulo;
    c.x = x;
    return c;
}

const QString Codigo = QStringLiteral("Código");
const QString Descricao = QStringLiteral("Descrição");

DescricaoListagem descricaoTabela(const QString& titulo, std::vector<ColunaListagem> colunas, FormatoRegisto registo)
{
    DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::Tabelas);
    d.titulo = titulo;
    d.colunas = std::move(colunas);
    // The record's format takes index 0, which is the default of linha(). Further formats are
    // pushed after it, so it must stay first.
    d.formatos = {std::move(registo)};
    return d;
}

// Code at x 10 and the text at `x`, one line a record.
FormatoRegisto codigoETexto(double x) { return {{campo(0, 10), campo(1, x)}, 4}; }

LinhaListagem linha(std::vector<CelulaListagem> celulas, int formato = 0)
{
    LinhaListagem l;
    l.celulas = std::move(celulas);
    l.formato = formato;
    return l;
}

// Makes a row function out of a table reader and a function that turns one record into its cells.
// It suits listings with exactly one line per record; headings need agrupa().
template <class Registo, class Celulas>
std::function<std::vector<LinhaListagem>(QSqlDatabase&)> linhasDe(std::vector<Registo> (*le)(QSqlDatabase&),
                                                                  Celulas celulas)
{
    // Both are captured by value because the closure is stored in ListagemTabela and outlives this
    // call. The reader runs each time the closure is called, so every call sees the rows as they
    // are then.
    return [le, celulas](QSqlDatabase& db) {
        const std::vector<Registo> registos = le(db);
        std::vector<LinhaListagem> r;
        r.reserve(registos.size());
        for (const Registo& reg : registos)
            r.push_back(linha(celulas(reg)));
        return r;
    };
}

// Code in cell 0 and description in cell 1, the order that codigoETexto() places.
std::vector<CelulaListagem> celulasCodigo(const RegistoCodigo& r) { return {r.codigo, r.descricao}; }

// Group headings of the municipalities and parishes listings, as formats 1
// (island, x 10) and 2 (municipality, x 20) after the record's format 0.
enum FormatoLocalidade { Registo = 0, CabecaIlha = 1, CabecaConcelho = 2 };

// A heading line has a single cell, in bold, with code and name already joined by agrupa().
FormatoRegisto cabecaGrupo(double x) { return {{campo(0, x, 0, true)}, 4}; }

// A group runs while the rows' codes equal its heading's; after an island's
// last row comes 2 mm more.
std::vector<LinhaListagem> agrupa(const std::vector<RegistoLocalidade>& registos, bool porConcelho)
{
    // Rows must arrive with equal codes together, as each is compared only with the one before; a
    // code that came back later would open a second heading. With porConcelho, rows of
    // island/municipality 01/01, 01/02 and 02/01 give eight lines: Ilha 01, Concelho 01, record,
    // Concelho 02, record with the extra space, Ilha 02, Concelho 01, record.
    std::vector<LinhaListagem> r;
    // Room for the records and a guess of one heading to eight of them: 80 records reserve 91
    // lines. With more headings the vector simply grows.
    r.reserve(registos.size() + registos.size() / 8 + 1);
    // Points into registos, which does not change during the loop; null means that no row has been
    // handled yet.
    const RegistoLocalidade* anterior = nullptr;
    for (const RegistoLocalidade& reg : registos) {
        const bool novaIlha = !anterior || reg.ilha != anterior->ilha;
        if (novaIlha) {
            // Every pass ends by adding a record, so with an earlier row r.back() is the last
            // record of the island just finished. This has to come before the new heading is
            // added, or the space would go to the heading.
            if (anterior)
                r.back().espacoDepois = 2;
            LinhaListagem cabeca =
                linha({QStringLiteral("Ilha :") + reg.ilha + QStringLiteral(" - ") + reg.nomeIlha}, CabecaIlha);
            cabeca.tipo = LinhaListagem::Tipo::Grupo;
            r.push_back(std::move(cabeca));
        }
        // A new island forces the municipality heading even when the code repeats, as 01 in island
        // 01 followed by 01 in island 02. Testing novaIlha first also keeps the null anterior of
        // the first row from being read.
        if (porConcelho && (novaIlha || reg.concelho != anterior->concelho)) {
            LinhaListagem cabeca =
                linha({QStringLiteral("Concelho :") + reg.concelho + QStringLiteral(" - ") + reg.nomeConcelho},
                      CabecaConcelho);
            cabeca.tipo = LinhaListagem::Tipo::Grupo;
            r.push_back(std::move(cabeca));
        }
        r.push_back(linha({reg.codigo, reg.descricao}));
        anterior = &reg;
    }
    return r;
}

} // namespace

ListagemTabela ListagemTabela::de(Qual qual)
{
    using namespace LeituraTabelas;
    ListagemTabela l;
    switch (qual) {
    case Qual::TabPostal:
        l.descricao = descricaoTabela(QStringLiteral("Listagem de Códigos Postais"),
                                      {coluna(Codigo, 10), coluna(Descricao, 45)}, codigoETexto(45));
        l.linhas = linhasDe(&codigosPostais, celulasCodigo);
        break;
    case Qual::Bancos:
        l.descricao =
            descricaoTabela(QStringLiteral("Listagem de Bancos"), {coluna(Codigo, 10), coluna(Descricao, 35)},
                            {{campo(0, 10, 0, true), campo(1, 35, 0, true),
                              rotulo(QStringLiteral("Observações:"), 35, 4), campo(2, 56, 4), campo(3, 56, 8)},
                             16});
        // Four cells for the four indexes placed above: 0 and 1 on the first line, the two remarks
        // as 2 and 3, at 4 and 8 below it.
        l.linhas = linhasDe(&bancos, [](const RegistoBanco& r) {
            return std::vector<CelulaListagem> {r.codigo, r.descricao, r.observa1, r.observa2};
        });
        break;
    case Qual::Familias:
        l.descricao = descricaoTabela(QStringLiteral("Listagem de Famílias de Fornecedores"),
                                      {coluna(Codigo, 10), coluna(Descricao, 45)}, codigoETexto(45));
        l.descricao.tituloPagina = QStringLiteral("Listagem de Familias de Fornecedores");
        l.linhas = linhasDe(&familias, celulasCodigo);
        break;
    case Qual::Situacoes:
        l.descricao =
            descricaoTabela(QStringLiteral("Listagem de Situações em Fornecedores"),
                            {coluna(Codigo, 10), coluna(Descricao, 35), coluna(QStringLiteral("Bloqueado"), 165)},
                            {{campo(0, 10, 0, true), campo(1, 35, 0, true), campo(2, 165, 0, true),
                              rotulo(QStringLiteral("Mensagem de bloqueio :"), 35, 5), campo(3, 75, 5)},
                             15});
        // The blocked state is printed as a word in cell 2, under its own column; the message is
        // cell 3, on the line below beside its label.
        l.linhas = linhasDe(&situacoes, [](const RegistoSituacao& r) {
            return std::vector<CelulaListagem> {r.codigo, r.descricao, palavraBloqueado(r.bloqueado), r.msgBloq};
        });
        break;
    case Qual::CentroCusto:
        l.descricao = descricaoTabela(
            QStringLiteral("Listagem de Centros de Custo"), {coluna(Codigo, 10), coluna(Descricao, 35)},
            {{campo(0, 10), campo(1, 35), rotulo(QStringLiteral("Observações:"), 35, 4), campo(2, 57, 4)}, 12});
        l.linhas = linhasDe(&centrosCusto, [](const RegistoCentroCusto& r) {
            return std::vector<CelulaListagem> {r.codigo, r.descricao, r.observa};
        });
        break;
    case Qual::Utilizadores:
        l.descricao = descricaoTabela(QStringLiteral("Listagem de Utilizadores"),
                                      {coluna(Codigo, 10), coluna(QStringLiteral("Nome"), 35)}, codigoETexto(35));
        l.linhas = linhasDe(&utilizadores, celulasCodigo);
        break;
    case Qual::Cambios: {
        // The rate ends at MX - 10, under its title.
        ColunaListagem valor = coluna(QStringLiteral("Valor"), 10);
        valor.valor = true;
        valor.doFim = true;
        // Same distance and same doFim as the column title, so that the two stay aligned; change
        // them together.
        TextoRegisto taxa = campo(2, 10);
        taxa.aDireita = true;
        taxa.doFim = true;
        l.descricao =
            descricaoTabela(QStringLiteral("Listagem de Câmbios"), {coluna(Codigo, 10), coluna(Descricao, 35), valor},
                            {{campo(0, 10), campo(1, 35), taxa}, 4});
        l.descricao.casasDecimais = 4;
        l.linhas = linhasDe(&cambios, [](const RegistoCambio& r) {
            // The third cell starts as monostate and is replaced only when the currency has a
            // rate, so a missing rate is not printed as zero. It must exist from the start for
            // c[2] to be in range.
            std::vector<CelulaListagem> c {r.codigo, r.descricao, std::monostate()};
            if (r.valor)
                c[2] = *r.valor;
            return c;
        });
        break;
    }
    case Qual::TiposMov:
        l.descricao =
            descricaoTabela(QStringLiteral("Listagem de Tipos de Movimento"),
                            {coluna(Codigo, 10), coluna(Descricao, 35), coluna(QStringLiteral("Afectação"), 160)},
                            {{campo(0, 10), campo(1, 35), campo(2, 160)}, 4});
        l.linhas = linhasDe(&tiposMov, [](const RegistoTipoMov& r) {
            return std::vector<CelulaListagem> {r.codigo, r.descricao, palavraSinal(r.afectafor)};
        });
        break;
    case Qual::Ilhas:
        l.descricao = descricaoTabela(QStringLiteral("Listagem de Ilhas"), {coluna(Codigo, 10), coluna(Descricao, 45)},
                                      codigoETexto(45));
        l.linhas = linhasDe(&ilhas, celulasCodigo);
        break;
    case Qual::Concelhos:
    case Qual::Freguesias: {
        const bool freguesias = qual == Qual::Freguesias;
        l.descricao = descricaoTabela(freguesias ? QStringLiteral("Listagem de Freguesias")
                                                 : QStringLiteral("Listagem de Concelhos"),
                                      {coluna(Codigo, 10), coluna(Descricao, 45)}, codigoETexto(45));
        // Pushed in the order of FormatoLocalidade: after the record's 0, the island becomes 1 and
        // the municipality 2. The municipalities listing gets both too, but uses only the first,
        // since agrupa() is called there with false.
        l.descricao.formatos.push_back(cabecaGrupo(10));
        l.descricao.formatos.push_back(cabecaGrupo(20));
        // linhasDe() sees one record at a time, whereas headings depend on the neighbouring row,
        // so these two pass the whole result to agrupa().
        if (freguesias)
            l.linhas = [](QSqlDatabase& db) { return agrupa(LeituraTabelas::freguesias(db), true); };
        else
            l.linhas = [](QSqlDatabase& db) { return agrupa(LeituraTabelas::concelhos(db), false); };
        break;
    }
    }
    return l;
}

bool ImprimeListagemTabela(cPrinter& job, const ListagemTabela& listagem)
{
    // A copy, because the listing is const and the entity's name is filled in for this print
    // alone.
    DescricaoListagem d = listagem.descricao;
    d.entidade = ConfTitulo;
    // Assigned only when ExecutaListagem() returns; if an exception leaves it first, the value
    // stays false.
    bool mostrou = false;
    // The lambdas capture locals by reference, so they may not be kept for use after this function
    // returns.
    chamaGuardado([&] {
        mostrou = ExecutaListagem(job, d, [&] {
            // Read once the destination is chosen, on the session's reading
            // connection: none opened at each print.
            return listagem.linhas(LigacaoLeitura::db());
        });
    });
    return mostrou;
}
