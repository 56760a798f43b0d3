#pragma once

#include "core/ErroBD.h"
#include "core/Ligacao.h"

#include <QProcessEnvironment>
#include <QString>

#include <array>
#include <functional>
#include <latch>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

// What one station's write gave: its answer, or the ErroBD it threw.
template <class R>
struct LadoCorrida {
    std::optional<R> valor;
    int erro = 0; // ErroBD's number; -1 for any other exception
};

// Two stations on one year file at once: each side runs on a thread of its
// own with a connection of its own, opened first, and both are released
// together, so that their writes meet as two copies of the program's would.
// `lado` is called as lado(db, 0) and lado(db, 1).
template <class F>
auto corrida(const QString& caminho, F lado)
    -> std::array<LadoCorrida<std::invoke_result_t<F&, QSqlDatabase&, int>>, 2>
{
    std::array<LadoCorrida<std::invoke_result_t<F&, QSqlDatabase&, int>>, 2> r;
    std::latch partida(2);
    auto corre = [&](int i) {
        std::optional<Ligacao> ligacao;
        try {
            ligacao.emplace(caminho);
        } catch (const ErroBD& e) {
            r[i].erro = e.numero();
        }
        partida.arrive_and_wait();
        if (!ligacao)
            return;
        try {
            r[i].valor = lado(ligacao->db(), i);
        } catch (const ErroBD& e) {
            r[i].erro = e.numero();
        } catch (...) {
            r[i].erro = -1;
        }
    };
    std::thread a(corre, 0);
    std::thread b(corre, 1);
    a.join();
    b.join();
    return r;
}

// What one station's process gave in one round: the text its side
// returned, or the ErroBD it threw; `saida` is the process's whole output so
// far, for a failure message.
struct LadoProcesso {
    bool correu = false; // the side ran and reported
    QString valor;
    int erro = 0; // ErroBD's number; -1 for any other exception
    QString saida;
};

// A station's side in one round: lado(db, posto, ronda).
using LadoPosto = std::function<QString(QSqlDatabase&, int, int)>;

// Stations as copies of this test program on one year: the running test
// starts itself `postos` times more, as station 0, 1, ... Each station has
// its own process, temporary folder, settings store and sign-on state, and
// opens its own connection to `caminho` (a year file or a server's year).
// Once every station is connected, the rounds run in step: all stations are
// released together, each runs lado(db, posto, ronda) and reports, and the
// next round starts when every station reported. A side sees only the year
// and what the test fixes in code: rows the fixture writes are the child's
// own. In a station's process the call returns nullopt, so the test ends
// there; in the test's own process it returns [ronda][posto].
std::optional<std::vector<std::vector<LadoProcesso>>> postosEmRondas(const QString& caminho, int postos, int rondas,
                                                                    const LadoPosto& lado);

// Two stations, one round.
std::optional<std::array<LadoProcesso, 2>> corridaProcessos(const QString& caminho,
                                                           const std::function<QString(QSqlDatabase&, int)>& lado);

// In a station's side, where the side must wait for every other station of
// the round to come as far (the user's moment between the window's checks
// and the save): blocks until each has reached this point or ended its
// round, then returns true; once a round. False, at once, outside a
// station's round.
bool barreiraPostos();

// True in a station's process (one postosEmRondas started). There the
// fixture's own year (BaseTeste::criaBaseAno) is a file even on the server
// run: a station works on the test's year only, and several server years
// made at once would cost the race seconds.
bool emPosto();

// The environment of a process that runs one case of this test executable
// again: this process's, but for its shard, so that the case runs whatever
// shard named it, and with the program's bounds as this process has them
// now (LimitesEnsaio).
QProcessEnvironment ambienteUmCaso();
