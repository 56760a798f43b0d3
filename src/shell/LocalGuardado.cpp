/*
 * Reads and writes the saved choice between a year in a file and a year on a server. Reading keeps
 * the port both as text and as a number, so that a bad one can be loaded, shown and refused later
 * by recusa(). Both kinds of location keep their own keys, and one further key says which is in
 * use.
 */
#include "shell/LocalGuardado.h"

#include "core/Definicoes.h"
#include "core/ErroBD.h"
#include "core/LocalAno.h"

#include <QDir>

namespace {

const QString Seccao = QStringLiteral("Config");
const QString ChaveLocal = QStringLiteral("Local");
const QString LocalServidor = QStringLiteral("Servidor");
const QString LocalFicheiro = QStringLiteral("Ficheiro");
const QString ChaveHost = QStringLiteral("ServidorHost");
const QString ChavePorta = QStringLiteral("ServidorPorta");
const QString ChaveUtilizador = QStringLiteral("ServidorUtilizador");
const QString ChaveBase = QStringLiteral("ServidorBaseDados");
const QString ChaveTls = QStringLiteral("ServidorTls");

} // namespace

LocalGuardado LocalGuardado::le()
{
    LocalGuardado l;
    // Anything but the server word, in whatever case, means a file, including a setting never
    // written.
    l.noServidor = Definicoes::lerTexto(Seccao, ChaveLocal).compare(LocalServidor, Qt::CaseInsensitive) == 0;
    l.pasta = Definicoes::lerTexto(Seccao, QStringLiteral("PathMDB"));
    l.ficheiro = Definicoes::lerTexto(Seccao, QStringLiteral("Filename"));
    l.servidor.host = Definicoes::lerTexto(Seccao, ChaveHost);
    // Nothing written is the default port; anything else that is no port
    // stays as written, to be refused and shown, never replaced.
    const QString porta = Definicoes::lerTexto(Seccao, ChavePorta);
    l.porta = porta.trimmed().isEmpty() ? QString::number(l.servidor.porta) : porta;
    try {
        // For a text such as "abc" the number becomes 0 while l.porta keeps "abc".
        l.servidor.porta = Dialecto::porta(l.porta);
    } catch (const ErroBD&) {
        l.servidor.porta = 0;
    }
    l.servidor.utilizador = Definicoes::lerTexto(Seccao, ChaveUtilizador);
    l.baseDados = Definicoes::lerTexto(Seccao, ChaveBase);
    const QString tls = Definicoes::lerTexto(Seccao, ChaveTls);
    // With nothing written, the mode that Servidor starts with stays.
    if (!tls.isEmpty())
        l.servidor.modoTls = tls;
    return l;
}

QString LocalGuardado::recusa() const
{
    // The server settings do not matter while a file is chosen.
    if (!noServidor)
        return {};
    try {
        // Called only for the error it throws: le() swallowed it, so the text is parsed again to
        // recover the message.
        Dialecto::porta(porta);
        Dialecto::modoTls(servidor.modoTls);
    } catch (const ErroBD& e) {
        return e.detalhe();
    }
    return {};
}

void LocalGuardado::gravaFicheiro(const QString& pasta, const QString& ficheiro)
{
    Definicoes::gravar(Seccao, QStringLiteral("PathMDB"), QDir::toNativeSeparators(pasta));
    Definicoes::gravar(Seccao, QStringLiteral("Filename"), ficheiro);
    // Written last, so that an error thrown by an earlier write leaves the previous choice
    // standing. The server's keys are not touched.
    Definicoes::gravar(Seccao, ChaveLocal, LocalFicheiro);
}

void LocalGuardado::gravaServidor(const Servidor& servidor, const QString& baseDados)
{
    Definicoes::gravar(Seccao, ChaveHost, servidor.host);
    Definicoes::gravar(Seccao, ChavePorta, QString::number(servidor.porta));
    Definicoes::gravar(Seccao, ChaveUtilizador, servidor.utilizador);
    Definicoes::gravar(Seccao, ChaveBase, baseDados);
    // The password is not among the values written.
    Definicoes::gravar(Seccao, ChaveTls, servidor.modoTls);
    Definicoes::gravar(Seccao, ChaveLocal, LocalServidor);
}

QString LocalGuardado::local() const
{
    // A server's address is never a file's: the server is chosen by its keys.
    if (!noServidor)
        return LocalAno::eServidor(ficheiro) ? QString() : ficheiro;
    // The password is cleared on a copy, so it stays out of the location text and the member keeps
    // it.
    Servidor semSenha = servidor;
    semSenha.palavraPasse.clear();
    return LocalAno::deServidor(semSenha, baseDados);
}
