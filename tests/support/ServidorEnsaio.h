#pragma once

#include "core/Dialecto.h"
#include "core/Ligacao.h"
#include "core/Pq.h"

#include <QString>

#include <memory>
#include <optional>

// A test's own libpq connection and results, through the program's plug-in
// (core/Pq.h): a test executable maps the client library only when it talks
// to a server.
struct FechaPg {
    void operator()(PGconn* c) const { pq::PQfinish(c); }
};
struct LimpaPg {
    void operator()(PGresult* r) const { pq::PQclear(r); }
};

// The throw-away server scripts/test.sh starts (PUBL_PG_*), as its
// administrator signs on to it (a superuser); none when the tests run
// without it.
std::optional<Servidor> servidorEnsaio();
// The same server as the workstations sign on to it (PUBL_PG_POSTO): the
// role the program's connections of a test use, which reads and writes rows
// and nothing more. The years' owner role is its name + "_dono", as
// publ_servidor makes them.
Servidor postoEnsaio();
Dialecto::Papeis papeisEnsaio();

// The year at a location as the test server's administrator reaches it:
// for what a test does as the administrator (making or upgrading a year,
// the year change, a table, trigger or fault of its own). A file's path as
// it is.
QString comoAdministrador(const QString& local);
// The address (LocalAno) of the year a connection to a server is on, as
// its user reaches it.
QString localDe(const QSqlDatabase& db);
// A connection of the administrator's, acting as the year's owner, to the
// year a connection to the test server is on (Dialecto::assumeDono).
std::unique_ptr<Ligacao> ligacaoAdministrador(const QSqlDatabase& db);

// True when the year databases of this run live on that server
// (PUBL_TESTE_MOTOR=servidor, which CTest sets for the server run of each
// executable). A test that can run on the file engine only skips itself
// then, saying why (SO_FICHEIRO).
bool anosNoServidor();

// A new, empty year database on the test server under a name of its own
// ("t<process>_<n>_publ<year>"), copied from a model this process makes once,
// owned by the years' owner role with the workstations' rights; its address
// (LocalAno) as the workstations reach it. Dropped with apagaAnoEnsaio: when the next year is
// made, or by apagaAnosEnsaio, which the test process calls at its end and
// which drops the model too.
QString criaAnoEnsaio(int ano);
void apagaAnoEnsaio(const QString& local);
void apagaAnosEnsaio();

#define SO_FICHEIRO(porque)                                                                                            \
    if (anosNoServidor())                                                                                              \
    GTEST_SKIP() << "Só num ano em ficheiro: " << porque

// A case that takes no year at all and is slow enough to be worth running
// once: the server's run skips it, saying why.
#define SEM_ANO(porque)                                                                                                \
    if (anosNoServidor())                                                                                              \
    GTEST_SKIP() << "Não toma ano: corre só com os anos em ficheiro: " << porque

// A test of what only a server undergoes (a restart, its own disk full):
// the file run skips it, saying why.
#define SO_SERVIDOR(porque)                                                                                            \
    if (!anosNoServidor())                                                                                             \
    GTEST_SKIP() << "Só num ano no servidor: " << porque
