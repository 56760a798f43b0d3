#include "shell/LocalGuardado.h"

#include "core/Definicoes.h"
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
    l.noServidor = Definicoes::lerTexto(Seccao, ChaveLocal).compare(LocalServidor, Qt::CaseInsensitive) == 0;
    l.pasta = Definicoes::lerTexto(Seccao, QStringLiteral("PathMDB"));
    l.ficheiro = Definicoes::lerTexto(Seccao, QStringLiteral("Filename"));
    l.servidor.host = Definicoes::lerTexto(Seccao, ChaveHost);
    bool ok = false;
    const int porta = Definicoes::lerTexto(Seccao, ChavePorta).toInt(&ok);
    if (ok && porta > 0 && porta <= 65535)
        l.servidor.porta = porta;
    l.servidor.utilizador = Definicoes::lerTexto(Seccao, ChaveUtilizador);
    l.baseDados = Definicoes::lerTexto(Seccao, ChaveBase);
    const QString tls = Definicoes::lerTexto(Seccao, ChaveTls);
    if (!tls.isEmpty())
        l.servidor.modoTls = tls;
    return l;
}

void LocalGuardado::gravaFicheiro(const QString& pasta, const QString& ficheiro)
{
    Definicoes::gravar(Seccao, QStringLiteral("PathMDB"), QDir::toNativeSeparators(pasta));
    Definicoes::gravar(Seccao, QStringLiteral("Filename"), ficheiro);
    Definicoes::gravar(Seccao, ChaveLocal, LocalFicheiro);
}

void LocalGuardado::gravaServidor(const Servidor& servidor, const QString& baseDados)
{
    Definicoes::gravar(Seccao, ChaveHost, servidor.host);
    Definicoes::gravar(Seccao, ChavePorta, QString::number(servidor.porta));
    Definicoes::gravar(Seccao, ChaveUtilizador, servidor.utilizador);
    Definicoes::gravar(Seccao, ChaveBase, baseDados);
    Definicoes::gravar(Seccao, ChaveTls, servidor.modoTls);
    Definicoes::gravar(Seccao, ChaveLocal, LocalServidor);
}

QString LocalGuardado::local() const
{
    // A server's address is never a file's: the server is chosen by its keys.
    if (!noServidor)
        return LocalAno::eServidor(ficheiro) ? QString() : ficheiro;
    Servidor semSenha = servidor;
    semSenha.palavraPasse.clear();
    return LocalAno::deServidor(semSenha, baseDados);
}
