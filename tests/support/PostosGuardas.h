#pragma once

#include "Corrida.h"
#include "ServidorEnsaio.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Races of stations on one guard (a budget, a row as loaded, the state of a
// sheet): each round every station tries the one write the guard allows once.
// A race test is value-parametrised on the number of stations; this
// instantiates it with 2 and 8 (8 only where the year is on a server: a file
// year has one machine's stations).
#define POSTOS_NAS_CORRIDAS(Fixture)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(Postos, Fixture, ::testing::Values(2, 8), ::testing::PrintToStringParamName())

// The first statement of such a test.
#define SALTA_POSTOS_A_MAIS(postos)                                                                                    \
    if ((postos) > 2 && !anosNoServidor())                                                                             \
    GTEST_SKIP() << "Num ano em ficheiro correm dois postos, os de uma máquina."

// Rounds of a guard race.
constexpr int RondasGuarda = 20;

// Checks every round of a race where the guard lets exactly one station
// through: each station ran and reported (else the failure shows its output),
// exactly one station `venceu`, and each other one is checked by `perdeu`
// (with gtest expectations). Returns each round's winner, -1 for a round
// without exactly one.
std::vector<int> umVencedorPorRonda(const std::vector<std::vector<LadoProcesso>>& rondas,
                                    const std::function<bool(const LadoProcesso&)>& venceu,
                                    const std::function<void(const LadoProcesso&)>& perdeu);

// A station's answer that holds the locking message: an ErroBD
// FicheiroBloqueado, as the window shows it.
bool bloqueado(const LadoProcesso& l);
