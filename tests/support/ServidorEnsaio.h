#pragma once

#include "core/Dialecto.h"

#include <QString>

#include <optional>

// The throw-away server scripts/test.sh starts (PUBL_PG_*); none when the
// tests run without it.
std::optional<Servidor> servidorEnsaio();

// True when the year databases of this run live on that server
// (PUBL_TESTE_MOTOR=servidor, which CTest sets for the server run of each
// executable). A test that can run on the file engine only skips itself
// then, saying why (SO_FICHEIRO).
bool anosNoServidor();

// A new, empty year database on the test server under a name of its own
// ("t<process>_<n>_publ<year>"), copied from a model this process makes once;
// its address (LocalAno). Dropped with apagaAnoEnsaio: when the next year is
// made, or by apagaAnosEnsaio, which the test process calls at its end and
// which drops the model too.
QString criaAnoEnsaio(int ano);
void apagaAnoEnsaio(const QString& local);
void apagaAnosEnsaio();

#define SO_FICHEIRO(porque)                                                                                            \
    if (anosNoServidor())                                                                                              \
    GTEST_SKIP() << "Só num ano em ficheiro: " << porque

// A test of what only a server undergoes (a restart, its own disk full):
// the file run skips it, saying why.
#define SO_SERVIDOR(porque)                                                                                            \
    if (!anosNoServidor())                                                                                             \
    GTEST_SKIP() << "Só num ano no servidor: " << porque
