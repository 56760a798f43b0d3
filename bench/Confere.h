#pragma once

// The check that a program path and its yardstick give the same figures: how
// many rows and the sums of the amount columns. A benchmark whose figures
// differ from the bare statement's measures nothing, so the run stops.
#include "Simples.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace Confere {

struct Figuras {
    std::int64_t linhas = 0;
    std::vector<std::int64_t> somas;

    bool operator==(const Figuras&) const = default;
};

// Steps the yardstick to its end, counting rows and summing the columns
// given (0-based, as integers), then resets it.
inline Figuras soma(Simples::Instrucao& q, std::initializer_list<int> colunas)
{
    Figuras f;
    f.somas.assign(colunas.size(), 0);
    while (sqlite3_step(q.s()) == SQLITE_ROW) {
        ++f.linhas;
        std::size_t i = 0;
        for (int c : colunas)
            f.somas[i++] += sqlite3_column_int64(q.s(), c);
    }
    sqlite3_reset(q.s());
    return f;
}

inline void iguais(const char* caminho, const Figuras& programa, const Figuras& simples)
{
    if (programa == simples)
        return;
    std::fprintf(stderr, "%s: the program's figures differ from the bare statement's: %lld rows against %lld\n",
                 caminho, static_cast<long long>(programa.linhas), static_cast<long long>(simples.linhas));
    for (std::size_t i = 0; i < programa.somas.size() && i < simples.somas.size(); ++i)
        std::fprintf(stderr, "  sum %zu: %lld against %lld\n", i, static_cast<long long>(programa.somas[i]),
                     static_cast<long long>(simples.somas[i]));
    std::abort();
}

// One side timed on its own: `f()` each iteration, what it gives kept from
// the optimiser; its rows (a count, or the size of the rows it made) the
// benchmark's "linhas" counter.
template <class F>
void mede(benchmark::State& estado, F&& f)
{
    double n = 0;
    for (auto _ : estado) {
        const auto r = f();
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(r)>>)
            n = double(r);
        else
            n = double(r.size());
        benchmark::DoNotOptimize(r);
    }
    estado.counters["linhas"] = n;
}

} // namespace Confere
