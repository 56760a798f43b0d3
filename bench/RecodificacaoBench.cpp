// Global recoding of a chapter of the chart against one bare UPDATE of
// movfor.rubrica over the same rows.
#include "AnoServidor.h"
#include "Simples.h"
#include "SimplesPg.h"


#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/AlteracaoPlano.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <memory>
#include <vector>

namespace {

constexpr int Rubricas = 1000;
constexpr int Movimentos = 100000;

// A year file whose chapter "02" holds 1,000 movement headings, with 100,000
// movements on them and a few thousand budget rows; made once.
struct Dados {
    QTemporaryDir dir;
    QString caminho;

    Dados() : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        auto rubrica = [](int i) { return QStringLiteral("02.01.01.%1.A").arg(i, 6, 10, QChar(u'0')); };
        for (int i = 0; i < Rubricas; ++i)
            Sql::executa(db, QStringLiteral("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'R', 'M')"),
                         {rubrica(i)});
        for (int i = 0; i < Movimentos; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, rubrica, valor, situacao) "
                                        "VALUES ('FT', ?, '00000001', '2026-03-01', ?, 100, 'P')"),
                         {QString::number(i), rubrica(i % Rubricas)});
        for (int i = 0; i < 3 * Rubricas; ++i)
            Sql::executa(db,
                         QStringLiteral("INSERT INTO movplano (conta, data, tipo, valor) "
                                        "VALUES (?, '2026-01-02', 'I', 1000)"),
                         {rubrica(i % Rubricas)});
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

Dados& dados()
{
    static std::unique_ptr<Dados> d;
    if (!d)
        d = std::make_unique<Dados>();
    return *d;
}

// Each run moves the chapter to the other code and back on the next, so every
// run rewrites the same rows.
void BM_RecodificaCapitulo(benchmark::State& estado)
{
    Ligacao ligacao(dados().caminho);
    bool ida = true;
    for (auto _ : estado) {
        const int n = AlteracaoPlano::recodifica(ligacao.db(), ida ? QStringLiteral("02") : QStringLiteral("09"),
                                                 ida ? QStringLiteral("09") : QStringLiteral("02"));
        benchmark::DoNotOptimize(n);
        ida = !ida;
    }
    if (!ida)
        AlteracaoPlano::recodifica(ligacao.db(), QStringLiteral("09"), QStringLiteral("02"));
}
BENCHMARK(BM_RecodificaCapitulo)->Unit(benchmark::kMillisecond)->Iterations(4);

// The yardstick: one bare UPDATE of movfor.rubrica (Simples: the engine's
// API on the same file, prepared once), in its own transaction.
void BM_UpdateSimplesMovfor(benchmark::State& estado)
{
    Simples::Base base(dados().caminho);
    Simples::Instrucao q(base.h(), "UPDATE movfor SET rubrica = ? || substr(rubrica, 3) WHERE substr(rubrica, 1, 2) = ?");
    bool ida = true;
    for (auto _ : estado) {
        base.executa("BEGIN IMMEDIATE");
        q.texto(1, ida ? "09" : "02").texto(2, ida ? "02" : "09").executa();
        base.executa("COMMIT");
        ida = !ida;
    }
    if (!ida) {
        q.texto(1, "02").texto(2, "09").executa();
    }
}
BENCHMARK(BM_UpdateSimplesMovfor)->Unit(benchmark::kMillisecond)->Iterations(4);

// On a server year (the file's server copy): the recoding through the
// program's own Ligacao, against its statements as the server receives them
// run bare on libpq (SimplesPg) in one transaction: each table's codes from
// the chart's, then the chart. The file's yardstick above runs one of the
// seven; here every one runs, and the headings recoded are checked equal.
const QString& endereco() { return AnoServidor::copia(dados().caminho, QStringLiteral("publ_bench_recodifica")); }

const char* const Recodificadas = "substr(CODIGO, 1, $3) || '' = $4 AND trim(CODIGO) <> ''";

std::vector<std::string> recodificacaoServidor()
{
    std::vector<std::string> r;
    const std::pair<const char*, const char*> tabelas[] = {
        {"movplano", "conta"},    {"movfor", "rubrica"},  {"movfolha", "conta"},
        {"folhaobs", "rubrica"}, {"recibos", "rubrica"}, {"ligacao", "rubrica"},
    };
    for (const auto& [t, c] : tabelas)
        r.push_back(std::string("UPDATE ") + t + " SET " + c + " = (SELECT $1 || substr(p.CODIGO, $2 + 1) FROM plano p "
                    "WHERE p.CODIGO = " + t + "." + c + ") WHERE " + c + " IN (SELECT CODIGO FROM plano WHERE " +
                    Recodificadas + ")");
    r.push_back(std::string("UPDATE plano SET CODIGO = $1 || substr(CODIGO, $2 + 1) WHERE ") + Recodificadas);
    return r;
}

void BM_RecodificaCapituloServidor(benchmark::State& estado)
{
    Ligacao ligacao(endereco());
    bool ida = true;
    int n = 0;
    for (auto _ : estado) {
        n = AlteracaoPlano::recodifica(ligacao.db(), ida ? QStringLiteral("02") : QStringLiteral("09"),
                                       ida ? QStringLiteral("09") : QStringLiteral("02"));
        benchmark::DoNotOptimize(n);
        ida = !ida;
    }
    if (!ida)
        AlteracaoPlano::recodifica(ligacao.db(), QStringLiteral("09"), QStringLiteral("02"));
    estado.counters["rubricas"] = n;
}

void BM_RecodificaCapituloServidorSimples(benchmark::State& estado)
{
    SimplesPg::Base base(endereco());
    std::vector<std::unique_ptr<SimplesPg::Instrucao>> qs;
    for (const std::string& sql : recodificacaoServidor())
        qs.push_back(std::make_unique<SimplesPg::Instrucao>(base.c(), sql.c_str()));
    // The headings of the chapter and the movements on them, before and
    // after: the program's count is the chart's.
    SimplesPg::Instrucao contagem(base.c(), "SELECT (SELECT COUNT(*) FROM plano WHERE substr(CODIGO, 1, 2) = $1), "
                                            "(SELECT COUNT(*) FROM movfor WHERE substr(rubrica, 1, 2) = $1)");
    const auto recodifica = [&](const char* de, const char* para) {
        base.executa("BEGIN");
        std::int64_t n = 0;
        for (auto& q : qs) {
            q->texto(1, para).inteiro(2, 2).inteiro(3, 2).texto(4, de);
            PGresult* r = q->corre();
            n = std::strtoll(PQcmdTuples(r), nullptr, 10);
            PQclear(r);
        }
        base.executa("COMMIT");
        return n;
    };
    {
        Ligacao ligacao(endereco());
        const int programa = AlteracaoPlano::recodifica(ligacao.db(), QStringLiteral("02"), QStringLiteral("09"));
        PGresult* r = contagem.texto(1, "09").corre();
        const std::int64_t movimentos = std::strtoll(PQgetvalue(r, 0, 1), nullptr, 10);
        PQclear(r);
        const std::int64_t simples = recodifica("09", "02");
        if (programa != simples || programa != Rubricas || movimentos != Movimentos) {
            estado.SkipWithError("o programa e a instrução simples não recodificam o mesmo");
            return;
        }
    }
    bool ida = true;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(recodifica(ida ? "02" : "09", ida ? "09" : "02"));
        ida = !ida;
    }
    if (!ida)
        recodifica("09", "02");
}

void umaVez(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); }
BENCHMARK_SERVIDOR(BM_RecodificaCapituloServidor, umaVez);
BENCHMARK_SERVIDOR(BM_RecodificaCapituloServidorSimples, umaVez);

} // namespace
