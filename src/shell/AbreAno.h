#pragma once

#include "core/MensagemServidor.h"

#include <QString>

#include <memory>

class ErroBD;
class Ligacao;
class QWidget;

// Opens the year at a location (LocalAno) for the sign-on. A server that
// refuses for want of a password gets one asked once ("Palavra-passe do
// servidor"), kept in this process only; a refused one is forgotten, so that
// the next try asks again. nullptr when the user declined to type it. The
// sign-on only reads on it, and hands it on as the session's reading
// connection (LigacaoLeitura): opened for reading only. Throws ErroBD.
std::unique_ptr<Ligacao> abreAno(const QString& local, QWidget* pai);
