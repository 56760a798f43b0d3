#pragma once

#include <QString>

#include <functional>

// The one path in and out of a session: the sign-on window hands the signed-on
// user to it, and the main window tells it when it has closed. Neither window
// knows the other.
namespace Sessao {

// Shows the sign-on window. False when there is nothing to sign on to (the
// user left the database choice).
bool inicia();

// Opens the main window for the user just signed on, with the user's rights
// string.
void entra(const QString& acessos);

// The main window has closed: a sign-off shows the sign-on again, anything
// else (or a sign-on that cannot be shown) ends the program.
void terminou(bool novaSessao);

// The open year and where it lives, as the sign-on and the main window show
// it: "Ano 2026 · servidor contas", or the file's name for a file.
QString descricaoAno();

// Ends the program at once, after a routine whose work is done (the opening
// of a new year): the event loop returns without asking any window to close.
void encerraPrograma();

// Puts another action in place of the program's end (a test's), returning
// the one it replaces; an empty one restores the program's own.
using Encerramento = std::function<void()>;
Encerramento defineEncerramento(Encerramento novo);

} // namespace Sessao
