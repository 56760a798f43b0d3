// The management accounts map of a chart of 300 headings on a year of
// 50,000, 200,000 and 1,000,000 supplier sheet lines: its headings and sheets
// computed, and every page recorded, against the map's grouped sums run bare
// (each heading's sheets of the period with their gross amounts and
// withholdings by kind, signed, the heading's other lines in one group).
#include "AnoServidor.h"
#include "Confere.h"
#include "ParPdf.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "maps/ContasGerencia.h"
#include "maps/ui/ImpressaoContasGerencia.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// The codes built in Ano come in blocks of 30, so 300 headings fill ten blocks, 01 to 10. The join
// on plano.CODIGO relies on the codes being distinct.
constexpr int Rubricas = 300;
constexpr int Folhas = 2000;

// The caminho initialiser calls dir.filePath(), so dir must stay declared before it: members are
// built in declaration order. The directory is removed with the object, so the object has to
// outlive whatever opens the file.
struct Ano {
    QTemporaryDir dir;
    QString caminho;

    explicit Ano(int linhas) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        // All the inserts share one transaction; committing row by row would make filling a year
        // of a million lines far slower.
        Transacao t(db);
        Sql::executa(db, QStringLiteral("INSERT INTO configura (CAB1, CAB2, CAB3, CAB4, CAB5, local) VALUES "
                                        "('Região', 'Secretaria', 'Direcção', 'Serviço', 'Divisão', 'Ponta Delgada')"));
        // The fixed seed gives the same rows for the same line count, so runs can be compared. The
        // values come from one sequence, so adding, dropping or reordering a draw below changes
        // the data that follows.
        QRandomGenerator g(2026);
        QSqlQuery plano(db);
        plano.prepare(QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')"));
        std::vector<QString> rubricas;
        for (int i = 0; i < Rubricas; ++i) {
            // For example, i = 31 gives block 1 + 31 / 30 = 2 and item 10101 + 31 % 30 = 10102,
            // hence "01.02.01.010102.A". Each code starts with "01", the prefix the criteria
            // select.
            rubricas.push_back(QStringLiteral("01.%1.01.%2.A")
                                   .arg(1 + i / 30, 2, 10, QChar(u'0'))
                                   .arg(10101 + i % 30, 6, 10, QChar(u'0')));
            plano.addBindValue(rubricas.back());
            plano.addBindValue(QStringLiteral("Rubrica %1").arg(i));
            plano.exec();
        }
        // Prepared once and bound again for each line. The binds are positional: their order must
        // follow the question marks, skipping the supplier and aberto, which are literals in the
        // statement.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO movfolha (numfolha, datafolha, fornecedor, conta, afecta, valor, "
                                 "descc, descv, natureza, aberto) VALUES (?, ?, '00000001', ?, ?, ?, ?, ?, ?, 'N')"));
        for (int i = 0; i < linhas; ++i) {
            // The sheet's number and date both derive from this one draw, so the lines of a sheet
            // agree on its date. Sheet 13 becomes number 0000000014 dated 2026-02-14 (1 + 13 % 12
            // = 2, 1 + 13 % 28 = 14). Keeping the day to 28 or less makes it valid in any month.
            const int folha = int(g.bounded(Folhas));
            q.addBindValue(QStringLiteral("%1").arg(folha + 1, 10, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("2026-%1-%2")
                               .arg(1 + folha % 12, 2, 10, QChar(u'0'))
                               .arg(1 + folha % 28, 2, 10, QChar(u'0')));
            q.addBindValue(rubricas[std::size_t(g.bounded(Rubricas))]);
            // About one line in ten is negative, so that the signed sums are exercised and not
            // just plain totals.
            q.addBindValue(g.bounded(10) == 0 ? QStringLiteral("-") : QStringLiteral("+"));
            q.addBindValue(qlonglong(g.bounded(1, 50'000'000)));
            // About a third of the lines carry a withholding, of kind 1 to 4. The others bind NULL
            // for both kind and amount, so they match none of the four CASE branches in the
            // grouped reads.
            const bool desconto = g.bounded(3) == 0;
            q.addBindValue(desconto ? QVariant(qlonglong(1 + g.bounded(4))) : QVariant());
            q.addBindValue(desconto ? QVariant(qlonglong(g.bounded(1, 1'000'000))) : QVariant());
            // One line in twenty on a salary sheet.
            q.addBindValue(g.bounded(20) == 0 ? QStringLiteral("O") : QStringLiteral("F"));
            q.exec();
        }
        t.commit();
        // Gathers the planner's statistics once the rows are in; taken before the inserts they
        // would describe empty tables.
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

const QString& ano(int linhas) { return Tamanhos::ano<Ano>(linhas).caminho; }

// The two heading codes must stay equal: the bare reads bind a single code for both ends of their
// range, while the program receives both. The dates take in all the generated sheets, which run
// from 2026-01-01 to 2026-12-28.
const ContasGerencia::Criterios Criterios{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026-01-01"),
                                          QStringLiteral("2026-12-31")};

// The inner query signs the amounts and the outer one groups them: a '-' line of 1000 with 50
// withheld under kind 2 adds -1000 to the gross and -50 to the second withholding. A sheet outside
// the period gets a NULL folha, whereas a line in the period without a sheet number gets '', so
// the two never share a group. Headings group without regard to case, sheets with regard to it.
const char* const Leitura =
    "SELECT conta, titulo, folha, SUM(v), SUM(CASE WHEN descc = 1 THEN d END), SUM(CASE WHEN descc = 2 THEN d END), "
    "SUM(CASE WHEN descc = 3 THEN d END), SUM(CASE WHEN descc = 4 THEN d END) "
    "FROM (SELECT m.conta AS conta, p.TITULO AS titulo, CASE WHEN m.datafolha >= ?1 AND m.datafolha <= ?2 "
    "THEN coalesce(m.numfolha, '') END AS folha, "
    "CASE m.afecta WHEN '+' THEN m.valor WHEN '-' THEN -m.valor ELSE 0 END AS v, m.descc AS descc, "
    "CASE m.afecta WHEN '+' THEN m.descv WHEN '-' THEN -m.descv ELSE 0 END AS d "
    "FROM movfolha m JOIN plano p ON p.CODIGO = m.conta WHERE substr(m.conta, 1, 2) >= ?3 COLLATE NOCASE "
    "AND substr(m.conta, 1, 2) <= ?3 COLLATE NOCASE AND m.natureza = 'F') "
    "GROUP BY conta COLLATE NOCASE, folha COLLATE BINARY "
    "ORDER BY conta COLLATE NOCASE, folha COLLATE NOCASE, folha COLLATE BINARY";

void liga(Simples::Instrucao& q)
{
    // Text 3 serves as both the lower and the upper bound of the code's first two characters.
    q.texto(1, Criterios.dataInicial).texto(2, Criterios.dataFinal).texto(3, Criterios.inicial);
}

void BM_ContasGerenciaSomaSimples(benchmark::State& estado)
{
    Simples::Base base(ano(int(estado.range(0))));
    // The connection and the prepared statement are made before the loop, so the timing covers
    // running the statement and reading its rows, not preparing it.
    Simples::Instrucao q(base.h(), Leitura);
    liga(q);
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.percorre());
}

// Sheets (and headings' other-date groups), gross and withholdings.
Confere::Figuras figuras(const std::vector<ContasGerencia::Rubrica>& rubricas)
{
    // Slot 0 holds the gross and slots 1 to 4 the withholdings of kinds 1 to 4, the order of
    // columns 3 to 7 in the bare reads. The functions that fill these figures must keep to it for
    // the comparison to mean anything.
    Confere::Figuras f{0, std::vector<std::int64_t>(5, 0)};
    for (const auto& r : rubricas) {
        // Sheets are counted per heading, so one sheet with lines on three headings counts three
        // times, just as it makes three groups in the SQL.
        f.linhas += std::int64_t(r.folhas.size());
        f.somas[0] += r.iliquido.bruto();
        for (std::size_t t = 0; t < 4; ++t)
            f.somas[1 + t] += r.descontos[t].bruto();
    }
    return f;
}

Confere::Figuras figurasSimples(const QString& caminho)
{
    Simples::Base base(caminho);
    Simples::Instrucao q(base.h(), Leitura);
    liga(q);
    Confere::Figuras f{0, std::vector<std::int64_t>(5, 0)};
    while (sqlite3_step(q.s()) == SQLITE_ROW) {
        // A NULL folha marks the group of lines dated outside the period; it is left out of both
        // the count and the sums.
        if (sqlite3_column_type(q.s(), 2) == SQLITE_NULL)
            continue;
        ++f.linhas;
        // A group without a withholding of some kind has a NULL sum there, which
        // sqlite3_column_int64 returns as 0, so it needs no test of its own.
        for (int i = 0; i < 5; ++i)
            f.somas[std::size_t(i)] += sqlite3_column_int64(q.s(), 3 + i);
    }
    sqlite3_reset(q.s());
    return f;
}

// The map's headings and sheets.
void BM_ContasGerenciaLinhas(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    // Compared once before the loop, outside the timing, with the bare figures read from the same
    // file through a connection of their own.
    Confere::iguais("ContasGerencia", figuras(ContasGerencia::calcula(ligacao.db(), Criterios)),
                    figurasSimples(ligacao.db().databaseName()));
    std::size_t n = 0;
    for (auto _ : estado) {
        const auto rubricas = ContasGerencia::calcula(ligacao.db(), Criterios);
        n = rubricas.size();
        benchmark::DoNotOptimize(rubricas);
    }
    estado.counters["rubricas"] = double(n);
}

// The whole map of the chart over the year: its headings and sheets, then
// every page laid out and recorded.
bool regista(ControloImpressao& vp, QSqlDatabase& db)
{
    ImpressaoContasGerencia::Dados d;
    d.cab[0] = QStringLiteral("Região");
    d.cab[4] = QStringLiteral("Divisão");
    d.local = QStringLiteral("Ponta Delgada");
    d.dataInicial = QStringLiteral("2026-01-01");
    d.dataFinal = QStringLiteral("2026-12-31");
    d.dataEmissao = QStringLiteral("2026-12-31");
    // Computed inside the function, so whoever times a call to it times the database read together
    // with the layout.
    const std::vector<ContasGerencia::Rubrica> rubricas = ContasGerencia::calcula(db, Criterios);
    cPrinter prt;
    // A nonzero result means the printer did not start; the function returns false before anything
    // is drawn.
    if (prt.Init(&vp, QStringLiteral("Contas de Gerência"), 0, QStringLiteral("S"), 0) != 0)
        return false;
    prt.setPrintPageNumbers(false);
    ImpressaoContasGerencia::desenha(prt, d, rubricas);
    // Ends the document after the last page is drawn, so it has to follow desenha.
    vp.terminaDocumento();
    return true;
}

void BM_ContasGerenciaDocumento(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    ParPdf::documento(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

// The map exported to PDF, against the grouped read bare and the same
// document drawn on a bare QPdfWriter.
void BM_ContasGerenciaPdf(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    ParPdf::programa(estado, [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); });
}

void BM_ContasGerenciaPdfSimples(benchmark::State& estado)
{
    Ligacao ligacao(ano(int(estado.range(0))));
    Confere::iguais("ContasGerencia", figuras(ContasGerencia::calcula(ligacao.db(), Criterios)),
                    figurasSimples(ligacao.db().databaseName()));
    Simples::Base base(ligacao.db().databaseName());
    // Prepared once and run again by the second callback below, which supplies the bare read to go
    // with the document that the first callback records.
    Simples::Instrucao q(base.h(), Leitura);
    liga(q);
    ParPdf::simples(
        estado, "ContasGerencia", [&](ControloImpressao& vp) { return regista(vp, ligacao.db()); },
        [&] { benchmark::DoNotOptimize(q.percorre()); });
}

BENCHMARK(BM_ContasGerenciaSomaSimples)->Apply(Tamanhos::linhas);
BENCHMARK(BM_ContasGerenciaLinhas)->Apply(Tamanhos::linhas);
BENCHMARK(BM_ContasGerenciaDocumento)->Apply(Tamanhos::linhas);
BENCHMARK(BM_ContasGerenciaPdf)->Apply(Tamanhos::linhas);
BENCHMARK(BM_ContasGerenciaPdfSimples)->Apply(Tamanhos::linhas);

// On a server year (the same file's rows copied, up to 200,000 lines): the
// map's grouped sums as the server runs them ($n; without regard to case
// lower(), with regard to it a text joined to ''; the code selected as it is
// grouped) bare on libpq, against the program on a Ligacao to the same year;
// the figures checked equal first.
const char* const LeituraServidor =
    "SELECT min(conta || ''), min(titulo), folha, SUM(v), SUM(CASE WHEN descc = 1 THEN d END), "
    "SUM(CASE WHEN descc = 2 THEN d END), SUM(CASE WHEN descc = 3 THEN d END), SUM(CASE WHEN descc = 4 THEN d END) "
    "FROM (SELECT m.conta AS conta, p.TITULO AS titulo, CASE WHEN m.datafolha >= $1 AND m.datafolha <= $2 "
    "THEN coalesce(m.numfolha, '') || '' END AS folha, "
    "CASE m.afecta WHEN '+' THEN m.valor WHEN '-' THEN -m.valor ELSE 0 END AS v, m.descc AS descc, "
    "CASE m.afecta WHEN '+' THEN m.descv WHEN '-' THEN -m.descv ELSE 0 END AS d "
    "FROM movfolha m JOIN plano p ON p.CODIGO = m.conta WHERE lower(substr(m.conta, 1, 2)) >= lower($3) "
    "AND lower(substr(m.conta, 1, 2)) <= lower($3) AND m.natureza = 'F') linhas "
    "GROUP BY lower(conta), folha ORDER BY lower(conta), lower(folha) NULLS FIRST, folha";

const QString& endereco(int linhas)
{
    // The line count is part of the database's name, for example publ_bench_gerencia_200000, which
    // keeps the sizes apart on the server.
    return AnoServidor::copia(ano(linhas), QStringLiteral("publ_bench_gerencia_%1").arg(linhas));
}

// The map's grouped sums bare on a server year, on a connection of its own
// or on the program's (emprestada).
struct SomaServidor {
    // Must stay declared before q, which is prepared on this connection, and is therefore
    // destroyed after it.
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit SomaServidor(int linhas, pg_conn* emprestada = nullptr)
        : base(endereco(linhas), emprestada), q(base.c(), LeituraServidor)
    {
        q.texto(1, Criterios.dataInicial).texto(2, Criterios.dataFinal).texto(3, Criterios.inicial);
    }

    void percorre() { benchmark::DoNotOptimize(q.percorre()); }

    // The program's map on `db` against the bare rows' sheets, gross and
    // withholdings.
    void confere(QSqlDatabase& db)
    {
        // The result is owned here and released with PQclear once its figures have been added up.
        PGresult* r = q.corre();
        Confere::Figuras f{0, std::vector<std::int64_t>(5, 0)};
        for (int l = 0; l < PQntuples(r); ++l) {
            if (PQgetisnull(r, l, 2))
                continue;
            ++f.linhas;
            // The sums arrive as text. A NULL one reads as an empty string, which strtoll turns
            // into 0, matching what the SQLite side does.
            for (int i = 0; i < 5; ++i)
                f.somas[std::size_t(i)] += std::strtoll(PQgetvalue(r, l, 3 + i), nullptr, 10);
        }
        PQclear(r);
        Confere::iguais("ContasGerencia", figuras(ContasGerencia::calcula(db, Criterios)), f);
    }
};

void BM_ContasGerenciaSomaServidorSimples(benchmark::State& estado)
{
    SomaServidor s(int(estado.range(0)));
    for (auto _ : estado)
        s.percorre();
}

void BM_ContasGerenciaLinhasServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco(int(estado.range(0))));
    // The temporary connects by itself and is gone at the end of this statement, so its connection
    // is not held open while the loop is timed.
    SomaServidor(int(estado.range(0))).confere(ligacao.db());
    std::size_t n = 0;
    for (auto _ : estado) {
        const auto rubricas = ContasGerencia::calcula(ligacao.db(), Criterios);
        n = rubricas.size();
        benchmark::DoNotOptimize(rubricas);
    }
    estado.counters["rubricas"] = double(n);
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_ContasGerenciaParServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco(int(estado.range(0))));
    // Borrows the session of ligacao, so both sides run on the same server connection. ligacao
    // must be declared first so that it outlives s.
    SomaServidor s(int(estado.range(0)), ParServidor::sessao(ligacao.db()));
    s.confere(ligacao.db());
    // The program's callback computes the whole map and the other runs the bare statement, already
    // prepared when s was built.
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(ContasGerencia::calcula(ligacao.db(), Criterios)); },
        [&] { s.percorre(); });
}

// The argument becomes range(0), the line count from which endereco picks the year.
BENCHMARK_SERVIDOR(BM_ContasGerenciaSomaServidorSimples, Tamanhos::linhasServidor);
BENCHMARK_SERVIDOR(BM_ContasGerenciaLinhasServidor, Tamanhos::linhasServidor);
BENCHMARK_SERVIDOR(BM_ContasGerenciaParServidor, Tamanhos::linhasServidor);

} // namespace
