#pragma once

#include "Rede.h"

#include "core/Dialecto.h"
#include "core/Ligacao.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

// A server pair measured in turn, in one benchmark: each iteration runs the
// program's path and its yardstick back to back, the order alternating, so
// that both meet the server at the same moment. Reports the median of each
// side's times and the median of the iterations' ratios (program over
// yardstick); the benchmark's own time is the two together. Through the
// relays (Rede), each side's statements, round trips and bytes an iteration.
namespace ParServidor {

// The program's connection for the yardstick to borrow when the environment
// says PUBL_BENCH_MESMA_SESSAO=1; none (the yardstick opens its own, as in
// the other server pairs) otherwise. On one session both wait on one server
// process, whose pace differs from another's by as much as the pairs'
// limits, for as long as it lives.
inline pg_conn* sessao(const QSqlDatabase& db)
{
    return qEnvironmentVariableIntValue("PUBL_BENCH_MESMA_SESSAO") == 1 ? Dialecto::ligacaoServidor(db) : nullptr;
}

template <class Programa, class Simples>
void mede(benchmark::State& estado, Programa&& programa, Simples&& simples)
{
    using Relogio = std::chrono::steady_clock;
    const auto tempo = [](auto& f) {
        const Relogio::time_point inicio = Relogio::now();
        f();
        return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
    };
    std::vector<double> p, s, r;
    const Rede::Medida redePrograma(Rede::Lado::Programa), redeSimples(Rede::Lado::Simples);
    bool programaPrimeiro = true;
    for (auto _ : estado) {
        double tp = 0, ts = 0;
        if (programaPrimeiro) {
            tp = tempo(programa);
            ts = tempo(simples);
        } else {
            ts = tempo(simples);
            tp = tempo(programa);
        }
        programaPrimeiro = !programaPrimeiro;
        p.push_back(tp);
        s.push_back(ts);
        r.push_back(tp / ts);
    }
    const auto mediana = [](std::vector<double>& v) {
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    estado.counters["programa_ms"] = mediana(p);
    estado.counters["simples_ms"] = mediana(s);
    estado.counters["razao"] = mediana(r);
    redePrograma.regista(estado, "p_");
    redeSimples.regista(estado, "s_");
}

// The pair of a listing on the year at `endereco`: the program's connection,
// its yardstick `Leitura(endereco, sessao(...))`, `confere(db, leitura)`
// first (which stops the run on a difference), then `programa(db)` and the
// yardstick's `percorre()` in turn, what either gives kept from the
// optimiser.
template <class Leitura, class Confere, class Programa>
void listagem(benchmark::State& estado, const QString& endereco, Confere&& confere, Programa&& programa)
{
    Ligacao ligacao(endereco);
    Leitura l(endereco, sessao(ligacao.db()));
    confere(ligacao.db(), l);
    mede(
        estado, [&] { benchmark::DoNotOptimize(programa(ligacao.db())); },
        [&] {
            if constexpr (std::is_void_v<decltype(l.percorre())>)
                l.percorre();
            else
                benchmark::DoNotOptimize(l.percorre());
        });
}

} // namespace ParServidor
