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
// the installed responder answers for it. Plain texts of the dialog's labels
// break their lines at a lone carriage return, as stored messages expect.
int executa(QDialog& dialogo);

// The text with every line break ("\r\n", or a lone "\r" or "\n") as "\n".
QString quebrasDeLinha(const QString& texto);

// A standard message box with one OK button, titled with the given title
// (the program's name when empty).
void mensagem(Icone icone, const QString& texto, const QString& titulo = {});

// Installs a responder (or removes it, given an empty function). It receives
// the dialog, already built and not shown, and returns the dialog's result.
using Respondedor = std::function<int(QDialog&)>;
void defineRespondedor(Respondedor r);

} // namespace Dialogo
