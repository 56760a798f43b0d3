#pragma once

#include <QString>

#include <functional>

class QDialog;

// The one door through which every modal box of the program is shown. A test
// installs a responder that answers in place of the user, so that no test
// ever waits on a modal window.
namespace Dialogo {

enum class Icone { Nenhum, Informacao, Aviso, Critico, Pergunta };

// Shows the dialog modally and returns its result (QDialog::exec), or what
// the installed responder answers for it.
int executa(QDialog& dialogo);

// A standard message box with one OK button, titled with the given title
// (the program's name when empty).
void mensagem(Icone icone, const QString& texto, const QString& titulo = {});

// Installs a responder (or removes it, given an empty function). It receives
// the dialog, already built and not shown, and returns the dialog's result.
using Respondedor = std::function<int(QDialog&)>;
void defineRespondedor(Respondedor r);

} // namespace Dialogo
