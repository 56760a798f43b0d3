#pragma once

#include <QString>

class ErroBD;

// Shows the Portuguese message of an error number in a stop box titled with
// the program's name. Numbers of 0 or below show nothing. A number without a
// message of its own shows the given description of the error.
void MostraErro(int numero, const QString& descricao = {});
// The same; a detail marked for the clerk (ErroBD::detalheVisivel) comes
// under the number's message.
void MostraErro(const ErroBD& erro);
// The text that shows, empty when it shows nothing.
QString TextoErro(const ErroBD& erro);

// The message of an error number, "" when it has none of its own.
QString MensagemErro(int numero);
