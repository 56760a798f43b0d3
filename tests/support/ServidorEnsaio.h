#pragma once

#include "core/Dialecto.h"
#include "core/Ligacao.h"
#include "core/Pq.h"

#include <QString>

#include <functional>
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
// The year at a server location as another address of that server reaches
// it (`muda` changes its host, port, user...): signing on with `senha`, or,
// when none is given, with the password kept for `local`.
QString noutraMorada(const QString& local, const std::function<void(Servidor&)>& muda,
                     const std::optional<QString>& senha = std::nullopt);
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
// What the name of a year's database (a server address, LocalAno) has
// before its "publ<ano>": the year change names the databases it makes
// beside the year so.
QString prefixoAnoEnsaio(const QString& local);
void apagaAnosEnsaio();

// A case's year on the test server, with the connection the case works on
// (the workstations' role). Most often the year an earlier case of this
// process handed back, emptied, with that case's connection: emptying it
// takes one statement on the connection, where a new year costs the server a
// copy and a drop, and the connection a new session. A new year when none
// was handed back or the one handed back cannot be emptied as new (see
// devolveAnoEnsaio).
struct AnoEnsaio {
    QString local;
    std::unique_ptr<Ligacao> ligacao;
};
AnoEnsaio tomaAnoEnsaio(int ano);
// Hands back a case's year (from tomaAnoEnsaio or criaAnoEnsaio) with its
// connection (null when the case closed it), when the case has ended: kept
// for the next case that asks for the same year number, if the year is then
// as a new copy would be but for its rows (no change of layout or rights
// since it was made, no database made beside it, no other session left on
// it) and the connection as it was opened (settings, locks, temporary
// tables). Otherwise it goes as apagaAnoEnsaio drops it.
void devolveAnoEnsaio(const QString& local, std::unique_ptr<Ligacao> ligacao);
// After a case, once its windows are gone: the years it handed back are
// emptied for the next case. The program's own connections still open (the
// shared reading connection, the windows' kept ones) stay for the next case
// when they are idle on those years; else they are closed
// (LigacaoLeitura::fecha()), as they always are on a file run.
void arrumaFimDoCaso();

// Waits, `ms` at most, until the COPY sent on the session of `processo` has
// reached the server and waits there for its rows; says whether it came to
// that. (A session idle in its transaction waits for its workstation too,
// before the COPY comes.)
bool copiaAEspera(QSqlDatabase& db, int processo, int ms = 30000);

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
