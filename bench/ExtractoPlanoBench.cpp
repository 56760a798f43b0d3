// The heading statement of 100 headings of the budget benchmarks' year at
// 50,000, 200,000 and 1,000,000 movements, the whole year under monthly
// control. The yardstick does the statement's work bare: the headings' rows
// of the period in one read (commitments and processed documents, the
// linked requisitions marked), their movement dates written in one
// transaction, and each heading's allocation in one grouped sum (the year's
// twelve monthly quotas are its budget).
#include "AnoOrcamento.h"
#include "AnoServidor.h"
#include "Confere.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"
#include "Tamanhos.h"

#include "planlistings/ExtractoPlano.h"
#include "planlistings/ui/ImpressaoExtractoPlano.h"

#include "core/Ligacao.h"
#include "core/MainMod.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using AnoOrcamento::rubrica;

// rubrica(0) to rubrica(99): the codes from 01.01.01 to 01.01.05.
constexpr int Cabecas = 100;
// The program is given the headings as this range of codes, the bare statements as rubrica(0) to
// rubrica(Cabecas - 1). Both must cover the same headings, so a change to Cabecas needs a change
// here or the figures no longer agree.
const ExtractoPlano::Criterios Criterios{QStringLiteral("01.01.01"), QStringLiteral("01.01.05"), {},
                                         QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};

// The inner select works out the movement date, the sheet's if there is one and the document's own
// otherwise, and the outer one applies the period to it: a document of 2025-12-20 on a sheet of
// 2026-01-10 is in the year. COLLATE BINARY makes the status compare exact, so 'p' is not taken
// for 'P'. The figures read columns 0, 2, 3 and 11 by position.
const char* const Linhas =
    "SELECT rubrica, situacao, valor, afecta, centrocusto, folhanum, tipo, numero, AvNum, AvDat, movimento, ligado "
    "FROM (SELECT rowid AS linha, rubrica, situacao, valor, afecta, centrocusto, folhanum, tipo, numero, AvNum, AvDat, "
    "CASE WHEN length(datafolha) > 0 THEN datafolha ELSE data END AS movimento, "
    "(movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = trim(movfor.numero))) AS ligado "
    "FROM movfor WHERE rubrica >= ?1 AND rubrica <= ?2 AND (situacao = 'P' COLLATE BINARY "
    "OR situacao = 'C' COLLATE BINARY)) "
    "WHERE movimento >= ?3 AND movimento <= ?4 AND date(movimento, '+0 days') = movimento "
    "ORDER BY rubrica, movimento, linha";
// Covers every row of the heading range, whatever its status or date, so it can touch more rows
// than the read lists. A null datafolha falls to the ELSE and gives data.
const char* const Datas = "UPDATE movfor SET TempData = CASE WHEN length(datafolha) > 0 THEN datafolha ELSE data END "
                          "WHERE rubrica >= ?1 AND rubrica <= ?2";
// The first letter of tipo, in either case, decides the sign: I 1000, R 200 and A 300 give 900,
// and other letters count as 0. There is no date condition.
const char* const Dotacoes = "SELECT conta, SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor WHEN 'R' THEN valor "
                             "WHEN 'A' THEN -valor ELSE 0 END) FROM movplano "
                             "WHERE conta >= ?1 AND conta <= ?2 GROUP BY conta";

// The base is declared before the statements because members are built in that order and each
// statement is prepared on its handle; they are destroyed in reverse.
struct Simples3 {
    Simples::Base base;
    Simples::Instrucao linhas;
    Simples::Instrucao datas;
    Simples::Instrucao dotacoes;

    explicit Simples3(const QString& caminho)
        : base(caminho), linhas(base.h(), Linhas), datas(base.h(), Datas), dotacoes(base.h(), Dotacoes)
    {
        // The values are bound once, here: sqlite3_reset keeps bindings, so the statements can run
        // again without binding anew.
        const QString de = rubrica(0).toLower();
        const QString ate = rubrica(Cabecas - 1).toLower();
        linhas.texto(1, de).texto(2, ate).texto(3, Criterios.dataInicial).texto(4, Criterios.dataFinal);
        datas.texto(1, de).texto(2, ate);
        dotacoes.texto(1, de).texto(2, ate);
    }
};

// The statement's figures: headings, rows listed, their sum, the budgets.
Confere::Figuras figuras(const std::vector<ExtractoPlano::Rubrica>& rubricas)
{
    // The order of the three sums is a contract with figurasSimples and SimplesServidor::figuras,
    // which are compared with this slot by slot.
    Confere::Figuras f{std::int64_t(rubricas.size()), {0, 0, 0}};
    for (const auto& r : rubricas) {
        f.somas[0] += std::int64_t(r.movimentos.size());
        f.somas[1] += (r.cativos + r.executado).bruto();
        f.somas[2] += r.orcamentado.bruto();
    }
    return f;
}

// Works out the program's figures again from the bare rows: allocations into a map first, then the
// listed rows, then the budgets of the headings that had rows.
Confere::Figuras figurasSimples(Simples3& s)
{
    // Keys are lower-cased here and below, so a code written in different case in movplano and
    // movfor still meets its allocation.
    std::map<std::string, Montante> dotacao;
    sqlite3_stmt* d = s.dotacoes.s();
    while (sqlite3_step(d) == SQLITE_ROW)
        dotacao[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d, 0))).toLower().toStdString()] =
            Montante::deBruto(sqlite3_column_int64(d, 1));
    sqlite3_reset(d);
    // Used as a set: the number of keys is the number of headings, however many rows each has.
    std::map<std::string, bool> impressas;
    Confere::Figuras f{0, {0, 0, 0}};
    sqlite3_stmt* q = s.linhas.s();
    while (sqlite3_step(q) == SQLITE_ROW) {
        impressas[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))).toLower().toStdString()] =
            true;
        // A linked requisition is neither counted nor summed, but its heading was noted just
        // above, so a heading with nothing else still counts and brings its budget.
        if (sqlite3_column_int(q, 11) != 0)
            continue;
        // A null afecta becomes an empty string, since std::string cannot be built from a null
        // pointer, and then counts as positive; only "-" turns the sign, 250 into -250.
        const std::string afecta = sqlite3_column_text(q, 3) ? reinterpret_cast<const char*>(sqlite3_column_text(q, 3))
                                                              : "";
        ++f.somas[0];
        f.somas[1] += sqlite3_column_int64(q, 2) * (afecta == "-" ? -1 : 1);
    }
    sqlite3_reset(q);
    f.linhas = std::int64_t(impressas.size());
    // The budget is twelve rounded monthly quotas, not the allocation itself: a raw 1000 gives 83
    // a month and 996 for the year. A heading without an allocation gets a default Montante from
    // the map.
    for (const auto& [codigo, _] : impressas)
        f.somas[2] += (dotacao[codigo].divide(12, Montante::Regra::MeiaPar) * 12).bruto();
    return f;
}

void BM_ExtractoPlanoLeituraSimples(benchmark::State& estado)
{
    Simples3 s(AnoOrcamento::caminho(int(estado.range(0))));
    std::int64_t n = 0;
    for (auto _ : estado) {
        // These are the rows read, linked requisitions included, so the counter can exceed the
        // listed rows in the figures.
        n = s.linhas.percorre();
        s.base.executa("BEGIN");
        // The read does not use TempData, so writing it in each iteration leaves the next one the
        // same rows to read.
        s.datas.executa();
        s.base.executa("COMMIT");
        benchmark::DoNotOptimize(s.dotacoes.percorre());
    }
    estado.counters["movimentos"] = double(n);
}

// The statement's headings, their dates written in one transaction, and
// their printed rows.
void BM_ExtractoPlanoRubricas(benchmark::State& estado)
{
    Ligacao ligacao(AnoOrcamento::caminho(int(estado.range(0))));
    // The format is shared by the whole process, so it is set here and not left to whichever
    // benchmark ran before.
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    {
        // The block ends the bare connection before the timed loop, and the check stays out of the
        // measured time.
        Simples3 s(ligacao.db().databaseName());
        Confere::iguais("ExtractoPlano", figuras(ExtractoPlano::rubricas(ligacao.db(), Criterios)),
                        figurasSimples(s));
    }
    std::size_t linhas = 0;
    for (auto _ : estado) {
        const auto rubricas = ExtractoPlano::rubricas(ligacao.db(), Criterios);
        linhas = ImpressaoExtractoPlano::listagem({}, {}, rubricas).linhas.size();
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(linhas);
}

BENCHMARK(BM_ExtractoPlanoLeituraSimples)->Apply(Tamanhos::movimentos);
BENCHMARK(BM_ExtractoPlanoRubricas)->Apply(Tamanhos::movimentos);

// On a server year: the same three statements as the server runs them (its
// "$n", exact compares on a plain-text copy, the link's number compared as
// the code it is), bare on libpq, checked equal to the statement's figures.
const char* const LinhasServidor =
    "SELECT rubrica, situacao, valor, afecta, centrocusto, folhanum, tipo, numero, AvNum, AvDat, movimento, ligado "
    "FROM (SELECT rowid AS linha, rubrica, situacao, valor, afecta, centrocusto, folhanum, tipo, numero, AvNum, AvDat, "
    "CASE WHEN length(datafolha) > 0 THEN datafolha ELSE data END AS movimento, "
    "(movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = CAST(trim(movfor.numero) AS CITEXT))) "
    "AS ligado FROM movfor WHERE rubrica >= $1 AND rubrica <= $2 AND (CAST(situacao AS TEXT) = 'P' "
    "OR CAST(situacao AS TEXT) = 'C')) AS m "
    "WHERE movimento >= $3 AND movimento <= $4 AND date(movimento, '+0 days') = movimento "
    "ORDER BY rubrica, movimento, linha";
// The work of Datas with the server's placeholders; a change to one must be made to the other, or
// the two yardsticks stop measuring the same work.
const char* const DatasServidor = "UPDATE movfor SET TempData = CASE WHEN length(datafolha) > 0 THEN datafolha "
                                  "ELSE data END WHERE rubrica >= $1 AND rubrica <= $2";
const char* const DotacoesServidor = "SELECT conta, SUM(CASE upper(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                                     "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) FROM movplano "
                                     "WHERE conta >= $1 AND conta <= $2 GROUP BY conta";

// Simples3 on libpq. The base again comes first, as the statements are prepared on its connection.
struct SimplesServidor {
    SimplesPg::Base base;
    SimplesPg::Instrucao linhas;
    SimplesPg::Instrucao datas;
    SimplesPg::Instrucao dotacoes;

    // On a connection of its own, or on the program's (emprestada).
    explicit SimplesServidor(const QString& endereco, pg_conn* emprestada = nullptr)
        : base(endereco, emprestada)
        , linhas(base.c(), LinhasServidor)
        , datas(base.c(), DatasServidor)
        , dotacoes(base.c(), DotacoesServidor)
    {
        const QString de = rubrica(0).toLower();
        const QString ate = rubrica(Cabecas - 1).toLower();
        linhas.texto(1, de).texto(2, ate).texto(3, Criterios.dataInicial).texto(4, Criterios.dataFinal);
        datas.texto(1, de).texto(2, ate);
        dotacoes.texto(1, de).texto(2, ate);
    }

    // The statement's work: its rows read, the dates written in one
    // transaction, the allocations summed; the rows listed.
    std::int64_t corre()
    {
        // The order is that of the file yardstick: rows, dates, allocations.
        const std::int64_t n = linhas.percorre().linhas;
        base.executa("BEGIN");
        datas.executa();
        base.executa("COMMIT");
        // Handing the result to DoNotOptimize keeps the compiler from treating it as unused.
        benchmark::DoNotOptimize(dotacoes.percorre());
        return n;
    }

    // The same steps as figurasSimples over whole results: libpq gives every value as text, so
    // amounts go through strtoll, and a null reads as an empty string and so as 0.
    Confere::Figuras figuras()
    {
        std::map<std::string, Montante> dotacao;
        PGresult* d = dotacoes.corre();
        for (int l = 0; l < PQntuples(d); ++l)
            dotacao[QString::fromUtf8(PQgetvalue(d, l, 0)).toLower().toStdString()] =
                Montante::deBruto(std::strtoll(PQgetvalue(d, l, 1), nullptr, 10));
        // PQgetvalue points into the result, so the result is cleared only after the codes and
        // amounts have been copied into the map.
        PQclear(d);
        std::map<std::string, bool> impressas;
        Confere::Figuras f{0, {0, 0, 0}};
        PGresult* q = linhas.corre();
        for (int l = 0; l < PQntuples(q); ++l) {
            impressas[QString::fromUtf8(PQgetvalue(q, l, 0)).toLower().toStdString()] = true;
            // The server sends a boolean as the text 't' or 'f', where SQLite gives an integer.
            if (*PQgetvalue(q, l, 11) == 't')
                continue;
            ++f.somas[0];
            f.somas[1] += std::strtoll(PQgetvalue(q, l, 2), nullptr, 10) *
                          (std::string(PQgetvalue(q, l, 3)) == "-" ? -1 : 1);
        }
        PQclear(q);
        f.linhas = std::int64_t(impressas.size());
        for (const auto& [codigo, _] : impressas)
            f.somas[2] += (dotacao[codigo].divide(12, Montante::Regra::MeiaPar) * 12).bruto();
        return f;
    }
};

void confereServidor(QSqlDatabase& db, SimplesServidor& s)
{
    Confere::iguais("ExtractoPlanoServidor", figuras(ExtractoPlano::rubricas(db, Criterios)), s.figuras());
}

void BM_ExtractoPlanoLeituraServidorSimples(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    SimplesServidor s(endereco);
    {
        // The program's connection lives only for the check and is gone before the timing starts.
        Ligacao ligacao(endereco);
        confereServidor(ligacao.db(), s);
    }
    std::int64_t n = 0;
    for (auto _ : estado)
        n = s.corre();
    estado.counters["movimentos"] = double(n);
}

// The statement's headings, their dates written, and their printed rows: how
// many.
std::size_t linhasImpressas(QSqlDatabase& db)
{
    const auto rubricas = ExtractoPlano::rubricas(db, Criterios);
    return ImpressaoExtractoPlano::listagem({}, {}, rubricas).linhas.size();
}

void BM_ExtractoPlanoRubricasServidor(benchmark::State& estado)
{
    // No figures are compared here; the bare and the paired benchmarks do that for the same year.
    Ligacao ligacao(AnoOrcamento::endereco(int(estado.range(0))));
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    std::size_t linhas = 0;
    for (auto _ : estado) {
        linhas = linhasImpressas(ligacao.db());
        benchmark::DoNotOptimize(linhas);
    }
    estado.counters["linhas"] = double(linhas);
}

// The two above in turn, each iteration both (ParServidor.h).
void BM_ExtractoPlanoRubricasParServidor(benchmark::State& estado)
{
    const QString& endereco = AnoOrcamento::endereco(int(estado.range(0)));
    Ligacao ligacao(endereco);
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    // The bare statements run on the program's own session, so ligacao is declared first and
    // outlives them. Neither side may leave a transaction open: the BEGIN and COMMIT in corre
    // would then act on the other's.
    SimplesServidor s(endereco, ParServidor::sessao(ligacao.db()));
    confereServidor(ligacao.db(), s);
    // The program's work is the first function and the bare work the second.
    ParServidor::mede(
        estado, [&] { benchmark::DoNotOptimize(linhasImpressas(ligacao.db())); },
        [&] { benchmark::DoNotOptimize(s.corre()); });
}

// 50,000 and 200,000 movements: a year of a million takes minutes to copy.
BENCHMARK_SERVIDOR(BM_ExtractoPlanoLeituraServidorSimples, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_ExtractoPlanoRubricasServidor, Tamanhos::movimentosServidor);
BENCHMARK_SERVIDOR(BM_ExtractoPlanoRubricasParServidor, Tamanhos::movimentosServidor);

} // namespace
