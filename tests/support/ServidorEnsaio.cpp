#include "ServidorEnsaio.h"

#include "core/LocalAno.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

std::optional<Servidor> servidorEnsaio()
{
    const QString host = qEnvironmentVariable("PUBL_PG_HOST");
    if (host.isEmpty())
        return std::nullopt;
    Servidor s;
    s.host = host;
    s.porta = qEnvironmentVariableIntValue("PUBL_PG_PORTA");
    s.utilizador = qEnvironmentVariable("PUBL_PG_UTILIZADOR");
    s.palavraPasse = qEnvironmentVariable("PUBL_PG_PALAVRA_PASSE");
    return s;
}

bool anosNoServidor()
{
    static const bool sim = qEnvironmentVariable("PUBL_TESTE_MOTOR") == QLatin1String("servidor");
    return sim;
}

namespace {

// The model every year of this process is copied from: the layout is made
// once, a copy costs a fraction of that.
QString modelo(const Servidor& s)
{
    static QMutex trinco;
    static QString nome;
    QMutexLocker l(&trinco);
    if (nome.isEmpty()) {
        const QString n = QStringLiteral("m%1_publ").arg(QCoreApplication::applicationPid());
        Dialecto::apagaBaseDados(s, n, true); // left by an earlier process of the same number
        Dialecto::criaBaseDados(s, n);
        nome = n;
    }
    return nome;
}

} // namespace

QString criaAnoEnsaio(int ano)
{
    const std::optional<Servidor> s = servidorEnsaio();
    if (!s)
        throw ErroBD(ErroBD::SemLigacaoServidor, QStringLiteral("Sem servidor de ensaio (PUBL_PG_HOST)"));
    static QAtomicInteger<int> n;
    const QString nome = QStringLiteral("t%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(n.fetchAndAddRelaxed(1))
                             .arg(Dialecto::nomeBaseDados(ano));
    Dialecto::criaBaseDados(*s, nome, modelo(*s));
    // The connections the program opens find the password as if typed at
    // sign-on.
    LocalAno::guardaPalavraPasse(*s, s->palavraPasse);
    Servidor semSenha = *s;
    semSenha.palavraPasse.clear();
    return LocalAno::deServidor(semSenha, nome);
}

void apagaAnoEnsaio(const QString& local)
{
    QString nome;
    Servidor s = LocalAno::servidor(local, &nome);
    s.palavraPasse = LocalAno::palavraPasse(s);
    Dialecto::apagaBaseDados(s, nome, true);
}
