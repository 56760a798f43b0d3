// The documents waiting for a payment sheet, read with their supplier names
// from 50,000 movements of 2,000 suppliers, against the bare query of the
// same movements stepped to its end on the same file.
#include "AnoNovo.h"
#include "AnoServidor.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "sheets/FolhaPagamento.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int movimentos = 50000;
constexpr int fornecedores = 2000;

struct Base : AnoNovo {
    Base()
    {
        QSqlDatabase& db = ligacao->db();
        Transacao t(db);
        for (int i = 1; i <= fornecedores; ++i)
            Sql::executa(db, QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME) VALUES (?, ?)"),
                         {codigo(i), QStringLiteral("Fornecedor %1, Lda - material de escritório").arg(i)});
        // Mostly supplier documents, most of them processed; some in open
        // sheets, some commitments, a few salary postings and requisitions.
        const char* situacoes[] = {"P", "P", "A", "P", "T", "A", "P", "C", "P", "A"};
        const char* naturezas[] = {"F", "F", "F", "F", "F", "F", "F", "F", "O", "R"};
        for (int i = 0; i < movimentos; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, natureza, "
                                        "situacao, valor, rubrica, centrocusto, CativoAutomatico) "
                                        "VALUES ('FA', ?, ?, ?, ?, ?, ?, ?, '02.01.01.020101.A', 'CC1', ?)"),
                         {QString::number(i), codigo(1 + (i * 7) % fornecedores),
                          QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10,
                                                                                                QChar(u'0')),
                          i % 13 == 0 ? QStringLiteral("-") : QStringLiteral("+"), naturezas[(i / 10) % 10],
                          situacoes[i % 10], qlonglong(100000 + i * 37), i % 17 == 0 ? QVariant(1) : QVariant()});
        t.commit();
    }

    static QString codigo(int i) { return QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')); }
};

Base& base()
{
    static Base b;
    return b;
}

void BM_DocumentosDisponiveis(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    qsizetype n = 0;
    for (auto _ : estado) {
        n = FolhaPagamento::documentosDisponiveis(db).size();
        benchmark::DoNotOptimize(n);
    }
    estado.counters["documentos"] = double(n);
}
BENCHMARK(BM_DocumentosDisponiveis)->Unit(benchmark::kMillisecond);

// The yardstick: the same rows of movfor alone, bare (Simples) on the same
// file, each column read once.
void BM_DocumentosConsultaSimples(benchmark::State& estado)
{
    Simples::Base b(base().ligacao->db().databaseName());
    Simples::Instrucao q(b.h(), "SELECT fornecedor, tipo, numero, afecta, valor, data, DataAlternativa, "
                                "UsaDataAlternativa, rubrica, centrocusto, situacao, CativoAutomatico FROM movfor "
                                "WHERE natureza = ? AND situacao <> ? ORDER BY data DESC");
    for (auto _ : estado)
        benchmark::DoNotOptimize(q.texto(1, "F").texto(2, "P").percorre());
}
BENCHMARK(BM_DocumentosConsultaSimples)->Unit(benchmark::kMillisecond);

// On a server year (the same rows copied): the documents' own statement as
// the server runs it (the supplier's name joined, the same conditions and
// order) bare on libpq, against the program on a Ligacao to the same year;
// the documents and their signed sum checked equal first.
const char* const DocumentosServidor =
    "SELECT m.fornecedor, f.NOME, m.tipo, m.numero, m.afecta, m.valor, m.data, m.DataAlternativa, "
    "m.UsaDataAlternativa, m.rubrica, m.centrocusto FROM movfor m LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor "
    "WHERE CAST(m.natureza AS TEXT) IN ($1, $2) AND CAST(m.situacao AS TEXT) NOT IN ($3, $4, $5, $6) "
    "AND (coalesce(m.CativoAutomatico, 0) <> 1 OR CAST(m.situacao AS TEXT) IN ($7, $8)) "
    "ORDER BY m.data DESC, m.record DESC";

const QString& enderecoServidor()
{
    return AnoServidor::copia(base().ligacao->db().databaseName(), QStringLiteral("publ_bench_documentos"));
}

struct BaseServidor {
    SimplesPg::Base simples;
    SimplesPg::Instrucao q{simples.c(), DocumentosServidor};

    // On a connection of its own, or on the program's (emprestada).
    explicit BaseServidor(pg_conn* emprestada = nullptr) : simples(enderecoServidor(), emprestada) {}

    // The statement with the documents' values bound.
    SimplesPg::Instrucao& ligada()
    {
        return q.texto(1, "F").texto(2, "f").texto(3, "P").texto(4, "p").texto(5, "T").texto(6, "t").texto(7, "C").texto(
            8, "c");
    }

    // The program's documents on `db` and their signed sum against the
    // statement's.
    bool confere(QSqlDatabase& db)
    {
        std::int64_t linhas = 0, soma = 0;
        for (const auto& l : FolhaPagamento::documentosDisponiveis(db)) {
            ++linhas;
            soma += l.valor.bruto();
        }
        PGresult* r = ligada().corre();
        std::int64_t nossa = 0;
        for (int l = 0; l < PQntuples(r); ++l)
            nossa += (std::strcmp(PQgetvalue(r, l, 4), "-") == 0 ? -1 : 1) *
                     std::strtoll(PQgetvalue(r, l, 5), nullptr, 10);
        const bool iguais = linhas == PQntuples(r) && soma == nossa && linhas > 0;
        PQclear(r);
        return iguais;
    }
};

void BM_DocumentosConsultaServidorSimples(benchmark::State& estado)
{
    BaseServidor b;
    for (auto _ : estado)
        benchmark::DoNotOptimize(b.ligada().percorre());
}

void BM_DocumentosDisponiveisServidor(benchmark::State& estado)
{
    BaseServidor b;
    Ligacao ligacao(enderecoServidor());
    QSqlDatabase& db = ligacao.db();
    if (!b.confere(db)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    qsizetype n = 0;
    for (auto _ : estado) {
        n = FolhaPagamento::documentosDisponiveis(db).size();
        benchmark::DoNotOptimize(n);
    }
    estado.counters["documentos"] = double(n);
}

// The two above in turn, each iteration both (ParServidor.h); the figures
// checked first as there.
void BM_DocumentosDisponiveisParServidor(benchmark::State& estado)
{
    Ligacao ligacao(enderecoServidor());
    QSqlDatabase& db = ligacao.db();
    BaseServidor b(ParServidor::sessao(db));
    if (!b.confere(db)) {
        estado.SkipWithError("o programa e a instrução simples não dão as mesmas figuras");
        return;
    }
    qsizetype n = 0;
    ParServidor::mede(
        estado,
        [&] {
            n = FolhaPagamento::documentosDisponiveis(db).size();
            benchmark::DoNotOptimize(n);
        },
        [&] { benchmark::DoNotOptimize(b.ligada().percorre()); });
    estado.counters["documentos"] = double(n);
}

void unidadeServidor(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_DocumentosConsultaServidorSimples, unidadeServidor);
BENCHMARK_SERVIDOR(BM_DocumentosDisponiveisServidor, unidadeServidor);
BENCHMARK_SERVIDOR(BM_DocumentosDisponiveisParServidor, unidadeServidor);

} // namespace
