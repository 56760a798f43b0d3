/*
 * Tells a year's file path from a server address by the scheme at its start, and writes and reads
 * such addresses. deServidor() percent-encodes the text parts, and servidor() cuts at the
 * separators before decoding, so a separator inside a name is not taken for a real one. ano() and
 * descricao() read an address through servidor(), and so throw on a malformed one. Passwords stay
 * out of the addresses written here: they are held in memory, in one table for the process,
 * reached under its mutex.
 */
#include "core/LocalAno.h"

#include "core/ErroBD.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace LocalAno {

namespace {

const QString Esquema = QStringLiteral("postgresql://");

// The database and the TLS mode are left out, so one password serves every year that the same user
// opens on that host and port.
QString chave(const Servidor& s) { return s.utilizador + u'@' + s.host + u':' + QString::number(s.porta); }

struct Senhas {
    QMutex trinco;
    QHash<QString, QString> porServidor;
};

Senhas& senhas()
{
    static Senhas s;
    return s;
}

[[noreturn]] void invalido(const QString& local)
{
    throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Endereço de servidor inválido: %1").arg(local));
}

} // namespace

bool eServidor(const QString& local) { return local.startsWith(Esquema, Qt::CaseInsensitive); }

QString deServidor(const Servidor& servidor, const QString& baseDados)
{
    const auto parte = [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    return Esquema + parte(servidor.utilizador) + u'@' + parte(servidor.host) + u':' + QString::number(servidor.porta) +
           u'/' + parte(baseDados) + QStringLiteral("?sslmode=") + parte(servidor.modoTls);
}

Servidor servidor(const QString& local, QString* baseDados)
{
    if (!eServidor(local))
        invalido(local);
    const QString resto = local.mid(Esquema.size());
    const qsizetype arroba = resto.indexOf(u'@');
    const qsizetype barra = resto.indexOf(u'/');
    // A missing slash is -1, below any valid position of the "@", so the second test refuses it
    // along with a slash that comes too early.
    if (arroba < 0 || barra < arroba)
        invalido(local);
    // For "ana@srv:5432/publ2024" the "@" is at 3 and the slash at 12, which leaves the 8
    // characters "srv:5432"; the last colon then parts host from port.
    const QString hostPorta = resto.mid(arroba + 1, barra - arroba - 1);
    const qsizetype doisPontos = hostPorta.lastIndexOf(u':');
    if (doisPontos < 0)
        invalido(local);
    QString base = resto.mid(barra + 1);
    QString modo = QStringLiteral("prefer");
    // The one option read is sslmode, as deServidor writes it. Anything else
    // after "?" (a misspelt or capitalised key, another option before it) is
    // refused: skipped, it would leave the TLS mode at the default, weaker
    // than the one written.
    if (const qsizetype interrogacao = base.indexOf(u'?'); interrogacao >= 0) {
        const QString opcao = base.mid(interrogacao + 1);
        base.truncate(interrogacao);
        const QLatin1String chave("sslmode=");
        if (!opcao.startsWith(chave) || opcao.contains(u'&'))
            throw ErroBD(ErroBD::ChamadaInvalida,
                         QStringLiteral("Endereço de servidor inválido: %1\nDepois de \"?\" o endereço só pode ter a "
                                        "opção sslmode, uma vez (por exemplo ?sslmode=verify-full): \"%2\" não se lê.")
                             .arg(local, opcao));
        modo = QUrl::fromPercentEncoding(opcao.mid(chave.size()).toLatin1());
    }
    // Decoding waits until the cuts are made: a user written "a%40b" becomes "a@b" only here, when
    // its "@" can no longer split the address.
    const auto texto = [](const QString& t) { return QUrl::fromPercentEncoding(t.toUtf8()); };
    Servidor s;
    s.utilizador = texto(resto.left(arroba));
    s.host = texto(hostPorta.left(doisPontos));
    if (s.host.isEmpty() || base.isEmpty())
        invalido(local);
    // A port or a TLS mode the address holds wrongly is refused as such,
    // never replaced by another.
    s.porta = Dialecto::porta(hostPorta.mid(doisPontos + 1));
    s.modoTls = Dialecto::modoTls(modo);
    // Written after every check, so a refused address leaves the caller's string as it was.
    if (baseDados)
        *baseDados = texto(base);
    return s;
}

QString ano(const QString& local)
{
    QString nome;
    if (eServidor(local))
        servidor(local, &nome);
    else
        nome = QFileInfo(local).completeBaseName();
    // "publ2024.db" has the base name "publ2024" and gives "2024"; the four characters are not
    // checked to be digits, and a shorter name gives an empty string.
    return nome.size() >= 4 ? nome.right(4) : QString();
}

QString descricao(const QString& local)
{
    if (!eServidor(local))
        return QFileInfo(local).fileName();
    return QStringLiteral("servidor %1").arg(servidor(local).host);
}

void guardaPalavraPasse(const Servidor& servidor, const QString& palavraPasse)
{
    Senhas& s = senhas();
    QMutexLocker l(&s.trinco);
    // insert() replaces the password held before for the same key.
    s.porServidor.insert(chave(servidor), palavraPasse);
}

QString palavraPasse(const Servidor& servidor)
{
    Senhas& s = senhas();
    QMutexLocker l(&s.trinco);
    // With no entry the result is an empty string, the same as for an empty password that was
    // stored.
    return s.porServidor.value(chave(servidor));
}

} // namespace LocalAno
