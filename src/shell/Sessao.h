#pragma once

#include <QString>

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

} // namespace Sessao
