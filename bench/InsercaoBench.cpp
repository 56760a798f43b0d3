// 100,000 rows written in one transaction: through Sql::executa, as every rule
// writes, and through the bulk path (InstrucaoDirecta), against the bare
// statement prepared once on the engine's API (Simples). Argument 0 writes
// movements (seven columns, five indexes); 1 writes a narrow table with no
// index, where the cost of the statement path itself shows most. Every run
// binds the same values, made the same way.
#include "AnoServidor.h"
#include "ParServidor.h"
#include "Simples.h"
#include "SimplesPg.h"

#include "core/Esquema.h"
#include "core/InstrucaoDirecta.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <libpq-fe.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int linhas = 100000;

const QString insereMovimento = QStringLiteral(
    "INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString insereLote = QStringLiteral("INSERT INTO lote (numero, rubrica, valor) VALUES (?, ?, ?)");

struct Base {
    QTemporaryDir dir;
    QString caminho;
    std::unique_ptr<Ligacao> ligacao;

    Base() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        ligacao = std::make_unique<Ligacao>(caminho);
        Sql::executa(ligacao->db(), QStringLiteral("CREATE TABLE lote (numero TEXT, rubrica TEXT, valor INTEGER)"));
        for (int i = 0; i < linhas; ++i) {
            numeros.push_back(QString::number(i));
            rubricas.push_back(QStringLiteral("%1.%2.01.0101%3.A")
                                   .arg(1 + i % 7, 2, 10, QChar(u'0'))
                                   .arg(1 + (i / 7) % 9, 2, 10, QChar(u'0'))
                                   .arg(i % 50, 2, 10, QChar(u'0')));
        }
    }

    // The values written, made once: the runs time the writing alone.
    std::vector<QString> numeros;
    std::vector<QString> rubricas;
};

Base& base()
{
    static Base b;
    return b;
}

const QString& numero(int i) { return base().numeros[std::size_t(i)]; }
const QString& rubrica(int i) { return base().rubricas[std::size_t(i % linhas)]; }

const QString FT = QStringLiteral("FT");
const QString Fornecedor = QStringLiteral("00000001");
const QString Data = QStringLiteral("2026-03-01");
const QString P = QStringLiteral("P");

// The program's two paths, `n` rows into the movements' table or into
// `lote` in one transaction, rolled back: each row through Sql::executa, or
// one InstrucaoDirecta bound row by row.
void executa(QSqlDatabase& db, bool movimentos, int n)
{
    Transacao t(db);
    if (movimentos) {
        for (int i = 0; i < n; ++i)
            Sql::executa(db, insereMovimento, {FT, numero(i), Fornecedor, Data, rubrica(i), qlonglong(12345 + i), P});
    } else {
        for (int i = 0; i < n; ++i)
            Sql::executa(db, insereLote, {numero(i), rubrica(i), qlonglong(12345 + i)});
    }
}

void emLote(QSqlDatabase& db, bool movimentos, int n)
{
    Transacao t(db);
    InstrucaoDirecta q(db, movimentos ? insereMovimento : insereLote);
    for (int i = 0; i < n; ++i) {
        if (movimentos)
            q.liga(FT);
        q.liga(numero(i));
        if (movimentos)
            q.liga(Fornecedor).liga(Data);
        q.liga(rubrica(i)).liga(qint64(12345 + i));
        if (movimentos)
            q.liga(P);
        q.executa();
    }
}

// Each run is rolled back, so every run starts from the same empty table and
// the figures compare the statement path alone.
void BM_InsereExecuta(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    for (auto _ : estado)
        executa(db, estado.range(0) == 0, linhas);
    estado.SetItemsProcessed(estado.iterations() * linhas);
}
BENCHMARK(BM_InsereExecuta)->Arg(0)->Arg(1)->ArgName("tabela")->Unit(benchmark::kMillisecond);

void BM_InsereLote(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    for (auto _ : estado)
        emLote(db, estado.range(0) == 0, linhas);
    estado.SetItemsProcessed(estado.iterations() * linhas);
}
BENCHMARK(BM_InsereLote)->Arg(0)->Arg(1)->ArgName("tabela")->Unit(benchmark::kMillisecond);

// The yardstick: a bare handle on the same file, the statement prepared once.
void BM_InsereSimples(benchmark::State& estado)
{
    base();
    Simples::Base simples(base().caminho);
    const bool movimentos = estado.range(0) == 0;
    Simples::Instrucao q(simples.h(), (movimentos ? insereMovimento : insereLote).toUtf8().constData());
    for (auto _ : estado) {
        simples.executa("BEGIN IMMEDIATE");
        for (int i = 0; i < linhas; ++i) {
            if (movimentos) {
                q.texto(1, FT).texto(2, numero(i)).texto(3, Fornecedor).texto(4, Data).texto(5, rubrica(i));
                q.inteiro(6, 12345 + i).texto(7, P);
            } else {
                q.texto(1, numero(i)).texto(2, rubrica(i)).inteiro(3, 12345 + i);
            }
            q.executa();
        }
        simples.executa("ROLLBACK");
    }
    estado.SetItemsProcessed(estado.iterations() * linhas);
}
BENCHMARK(BM_InsereSimples)->Arg(0)->Arg(1)->ArgName("tabela")->Unit(benchmark::kMillisecond);

// The same three on a server year, a fifth of the rows: each row is a round
// trip to the server on every path, the bare one too.
constexpr int linhasServidor = 20000;

struct BaseServidor {
    QString endereco = AnoServidor::vazio(QStringLiteral("publ_bench_insercao"));
    Ligacao ligacao{endereco};

    BaseServidor()
    {
        base();
        Sql::executa(ligacao.db(), QStringLiteral("CREATE TABLE lote (numero TEXT, rubrica TEXT, valor INTEGER)"));
    }
};

BaseServidor& baseServidor()
{
    static BaseServidor b;
    return b;
}

// The program's two paths on the server, a fifth of the rows.
void executaServidor(QSqlDatabase& db, bool movimentos) { executa(db, movimentos, linhasServidor); }
void loteServidor(QSqlDatabase& db, bool movimentos) { emLote(db, movimentos, linhasServidor); }

void insereServidor(benchmark::State& estado, void (*insere)(QSqlDatabase&, bool))
{
    QSqlDatabase& db = baseServidor().ligacao.db();
    const bool movimentos = estado.range(0) == 0;
    for (auto _ : estado)
        insere(db, movimentos);
    estado.SetItemsProcessed(estado.iterations() * linhasServidor);
}

void BM_InsereExecutaServidor(benchmark::State& estado) { insereServidor(estado, executaServidor); }
void BM_InsereLoteServidor(benchmark::State& estado) { insereServidor(estado, loteServidor); }

// The yardstick: libpq bare, the insert prepared once, each row's values as
// text, in a transaction rolled back; on a connection of its own, or on the
// program's (emprestada).
struct InsercaoSimplesServidor {
    bool movimentos;
    SimplesPg::Base base;
    SimplesPg::Instrucao q;

    explicit InsercaoSimplesServidor(bool movimentos_, pg_conn* emprestada = nullptr)
        : movimentos(movimentos_)
        , base(baseServidor().endereco, emprestada)
        , q(base.c(), movimentos ? "INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) "
                                   "VALUES ($1, $2, $3, $4, $5, $6, $7)"
                                 : "INSERT INTO lote (numero, rubrica, valor) VALUES ($1, $2, $3)")
    {
    }

    void insere()
    {
        base.executa("BEGIN");
        for (int i = 0; i < linhasServidor; ++i) {
            if (movimentos) {
                q.texto(1, FT).texto(2, numero(i)).texto(3, Fornecedor).texto(4, Data).texto(5, rubrica(i));
                q.inteiro(6, 12345 + i).texto(7, P);
            } else {
                q.texto(1, numero(i)).texto(2, rubrica(i)).inteiro(3, 12345 + i);
            }
            q.executa();
        }
        base.executa("ROLLBACK");
    }
};

void BM_InsereSimplesServidor(benchmark::State& estado)
{
    InsercaoSimplesServidor s(estado.range(0) == 0);
    for (auto _ : estado)
        s.insere();
    estado.SetItemsProcessed(estado.iterations() * linhasServidor);
}

// Whether a run of `insere` leaves the connection `c` that wrote out of any
// transaction and the table with the rows it had: on one session, each
// side's rows are gone before the other side begins.
template <class Insere>
bool revertida(pg_conn* c, SimplesPg::Instrucao& conta, Insere&& insere)
{
    const std::int64_t antes = conta.inteiro();
    insere();
    return PQtransactionStatus(c) == PQTRANS_IDLE && conta.inteiro() == antes;
}

// A program path and the yardstick in turn, each iteration both
// (ParServidor.h), once a run of each is seen rolled back.
void insereParServidor(benchmark::State& estado, void (*insere)(QSqlDatabase&, bool))
{
    QSqlDatabase& db = baseServidor().ligacao.db();
    const bool movimentos = estado.range(0) == 0;
    InsercaoSimplesServidor s(movimentos, ParServidor::sessao(db));
    SimplesPg::Instrucao conta(s.base.c(), movimentos ? "SELECT COUNT(*) FROM movfor" : "SELECT COUNT(*) FROM lote");
    if (!revertida(Dialecto::ligacaoServidor(db), conta, [&] { insere(db, movimentos); }) ||
        !revertida(s.base.c(), conta, [&] { s.insere(); })) {
        estado.SkipWithError("uma transacção não foi revertida");
        return;
    }
    ParServidor::mede(estado, [&] { insere(db, movimentos); }, [&] { s.insere(); });
}

void BM_InsereExecutaParServidor(benchmark::State& estado) { insereParServidor(estado, executaServidor); }
void BM_InsereLoteParServidor(benchmark::State& estado) { insereParServidor(estado, loteServidor); }

void tabelas(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->ArgName("tabela")->Unit(benchmark::kMillisecond); }
BENCHMARK_SERVIDOR(BM_InsereExecutaServidor, tabelas);
BENCHMARK_SERVIDOR(BM_InsereLoteServidor, tabelas);
BENCHMARK_SERVIDOR(BM_InsereSimplesServidor, tabelas);
BENCHMARK_SERVIDOR(BM_InsereExecutaParServidor, tabelas);
BENCHMARK_SERVIDOR(BM_InsereLoteParServidor, tabelas);

// What durability costs a save: one movement per transaction, as an edit window
// writes, with synchronous=NORMAL (1) and with FULL (2), which Ligacao sets.
void BM_GravaUmPorTransacao(benchmark::State& estado)
{
    QSqlDatabase& db = base().ligacao->db();
    Sql::executa(db, QStringLiteral("PRAGMA synchronous=%1").arg(estado.range(0)));
    int i = 0;
    for (auto _ : estado) {
        Transacao t(db);
        Sql::executa(db, insereLote, {numero(i % linhas), rubrica(i), qlonglong(i)});
        t.commit();
        ++i;
    }
    Sql::executa(db, QStringLiteral("DELETE FROM lote"));
    Sql::executa(db, QStringLiteral("PRAGMA synchronous=FULL"));
}
BENCHMARK(BM_GravaUmPorTransacao)->Arg(1)->Arg(2)->ArgName("synchronous")->Unit(benchmark::kMicrosecond);

} // namespace
