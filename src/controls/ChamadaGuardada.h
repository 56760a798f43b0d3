#pragma once

#include "controls/Ampulheta.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// The one way from a window into the rules. A rule throws ErroBD (or any
// other exception) and never shows a box; the window runs it through these
// calls, which show the error and keep every exception inside the handler,
// so that none crosses the event loop. A write a server failed for a conflict
// with another station's is run again first (repeteConflitos).

// Shows an exception caught around a rule: ErroBD as MostraErro does, a lack
// of memory as such, anything else as an unexpected error with its text;
// under `antes` when given (what was done before the failure).
void mostraExcepcao(std::exception_ptr excepcao, const QString& antes = {});
// The text that shows, empty when it shows nothing.
QString textoExcepcao(std::exception_ptr excepcao);

// Runs the action; true when it ran to the end, false after showing why not.
bool chamaGuardado(const std::function<void()>& accao);

// Runs a computation; its value, or nullopt after showing why there is none.
template <class F>
auto calculaGuardado(F&& calculo) -> std::optional<std::invoke_result_t<F>>
{
    try {
        return repeteConflitos(calculo);
    } catch (...) {
        mostraExcepcao(std::current_exception());
        return std::nullopt;
    }
}

// The same under the busy pointer; the error is shown once the pointer is
// back.
template <class F>
auto comAmpulheta(F&& calculo) -> std::optional<std::invoke_result_t<F>>
{
    std::optional<std::invoke_result_t<F>> r;
    std::exception_ptr erro;
    {
        Ampulheta ampulheta;
        try {
            r = repeteConflitos(calculo);
        } catch (...) {
            erro = std::current_exception();
        }
    }
    if (erro)
        mostraExcepcao(erro);
    return r;
}

// A window's own connection to a year database (the open year's by default),
// or null after telling the user why it cannot be opened.
std::unique_ptr<Ligacao> ligacaoDaJanela(const QString& caminho = {});
