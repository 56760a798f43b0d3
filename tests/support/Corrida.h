#pragma once

#include "core/ErroBD.h"
#include "core/Ligacao.h"

#include <QString>

#include <array>
#include <latch>
#include <optional>
#include <thread>
#include <type_traits>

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
