#pragma once

// The benchmarks' years on a server, when PUBL_PG_HOST and the other
// PUBL_PG_* settings name one (scripts/servidor-ensaio.sh starts a
// throw-away one); the server benchmarks are registered only then.
#include "core/Dialecto.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <optional>

namespace AnoServidor {

// The server named by PUBL_PG_*; none when PUBL_PG_HOST is not set. Its
// password is kept for the program's connections to it (LocalAno).
const std::optional<Servidor>& servidor();

// A database of the server holding every row of the year file (its rows
// copied through COPY, then analysed, as a server that has run a while
// has its statistics), made once a run under the name given and dropped at
// the end of the run; its address (LocalAno), which opens a Ligacao.
const QString& copia(const QString& caminhoFicheiro, const QString& nome);
// The same for an empty year.
const QString& vazio(const QString& nome);

// Drops every database the run made. Called by main() once the benchmarks
// are done, while the client library and the program's connections still
// work: at the process's exit the library's TLS support is already gone.
void apagaFeitas();

// Registers a benchmark when a server is named; `argumentos` sets its
// arguments. Returns whether it did.
bool regista(const char* nome, void (*f)(benchmark::State&),
             void (*argumentos)(benchmark::internal::Benchmark*) = nullptr);

} // namespace AnoServidor

#define BENCHMARK_SERVIDOR(f, ...)                                                                                     \
    [[maybe_unused]] const bool registado_##f = AnoServidor::regista(#f, f __VA_OPT__(, ) __VA_ARGS__)
