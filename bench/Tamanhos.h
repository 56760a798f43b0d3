#pragma once

// The sizes of year every listing's benchmarks run at, to see how a path
// grows: 50,000, 200,000 and 1,000,000 movements (or lines, or documents).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace Tamanhos {

inline constexpr int Valores[] = {50000, 200000, 1000000};

// One argument, the size, named as the benchmark counts its rows.
inline void aplica(benchmark::internal::Benchmark* b, const char* nome)
{
    b->ArgName(nome)->Unit(benchmark::kMillisecond);
    for (int n : Valores)
        b->Arg(n);
}

inline void movimentos(benchmark::internal::Benchmark* b) { aplica(b, "movimentos"); }
inline void linhas(benchmark::internal::Benchmark* b) { aplica(b, "linhas"); }
inline void documentos(benchmark::internal::Benchmark* b) { aplica(b, "documentos"); }

// The server pairs' sizes: 50,000 and 200,000 (a copy of the 1M year onto the
// server takes over a minute).
inline void aplicaServidor(benchmark::internal::Benchmark* b, const char* nome)
{
    b->ArgName(nome)->Unit(benchmark::kMillisecond)->Arg(50000)->Arg(200000);
}

inline void movimentosServidor(benchmark::internal::Benchmark* b) { aplicaServidor(b, "movimentos"); }
inline void linhasServidor(benchmark::internal::Benchmark* b) { aplicaServidor(b, "linhas"); }
inline void documentosServidor(benchmark::internal::Benchmark* b) { aplicaServidor(b, "documentos"); }

// The data of one size, made on first use and kept for the run (an Ano is
// made from its size).
template <class Ano>
Ano& ano(int tamanho)
{
    static std::map<int, std::unique_ptr<Ano>> anos;
    std::unique_ptr<Ano>& a = anos[tamanho];
    if (!a)
        a = std::make_unique<Ano>(tamanho);
    return *a;
}

} // namespace Tamanhos
