/*
 * Runs a PostgreSQL cluster through a shell script and keeps what is needed to reach it. Starting
 * or copying one reads the script's output into the folder, the port and the two sign-ons. The
 * folder is then the handle the later script commands take, and an empty one marks a cluster that
 * did not start. Years are made with the administrator's sign-on but addressed as the
 * workstations' role. A failed start, promotion, restart or mount leaves its output in erro_,
 * which a later success does not clear.
 */
#include "ServidorPrivado.h"

#include "ProcessoEnsaio.h"

#include "core/LocalAno.h"

#include <QAtomicInteger>
#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <memory>

namespace {

struct Saida {
    bool correu = false;
    QString texto;
};

Saida corre(const QString& programa, const QStringList& argumentos,
            const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    const FimProcesso fim = correProcesso(programa, argumentos, ambiente);
    // Any exit code but 0 counts as not run; the text is kept either way, since callers use it as
    // the error.
    return {fim.codigo == 0, fim.texto};
}

Saida script(const QStringList& argumentos)
{
    // A cluster of the tests' own speaks German to a session whose messages
    // are in a locale's language (lc_messages C.UTF-8; the clusters' own C is
    // English): a test of what the program makes of a server's refusal
    // whatever its words.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    return corre(QStringLiteral("bash"), QStringList{QStringLiteral(PUBL_SCRIPT_ENSAIO)} + argumentos, ambiente);
}

std::unique_ptr<ServidorPrivado>& doProcessoGuardado()
{
    static std::unique_ptr<ServidorPrivado> s;
    return s;
}

} // namespace

ServidorPrivado& ServidorPrivado::doProcesso()
{
    std::unique_ptr<ServidorPrivado>& s = doProcessoGuardado();
    // A cluster that failed to start is kept too, so later callers get its erro() instead of
    // another attempt. After paraDoProcesso() references from here dangle, and a new call starts a
    // new cluster.
    if (!s)
        s = std::make_unique<ServidorPrivado>();
    return *s;
}

void ServidorPrivado::paraDoProcesso() { doProcessoGuardado().reset(); }

ServidorPrivado::ServidorPrivado()
{
    const Saida s = script({QStringLiteral("inicia")});
    if (!s.correu) {
        erro_ = s.texto;
        return;
    }
    leSaida(s.texto);
}

ServidorPrivado::ServidorPrivado(DeCopia, const ServidorPrivado& origem, Copia tipo)
{
    // The same roles and passwords: only where it is differs.
    servidor_ = origem.servidor_;
    posto_ = origem.posto_;
    QStringList argumentos{QStringLiteral("copia"), origem.pasta_};
    if (tipo == Copia::Standby)
        argumentos << QStringLiteral("standby");
    const Saida s = script(argumentos);
    if (!s.correu) {
        erro_ = s.texto;
        return;
    }
    leSaida(s.texto);
}

std::unique_ptr<ServidorPrivado> ServidorPrivado::copia(Copia tipo) const
{
    // The copying constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<ServidorPrivado>(new ServidorPrivado(DeCopia{}, *this, tipo));
}

bool ServidorPrivado::promove()
{
    const Saida s = script({QStringLiteral("promove"), pasta_});
    if (!s.correu)
        erro_ = s.texto;
    return s.correu;
}

void ServidorPrivado::leSaida(const QString& texto)
{
    // export NAME='value' lines.
    static const QRegularExpression linha(QStringLiteral(R"(^export (\w+)='([^']*)'$)"),
                                          QRegularExpression::MultilineOption);
    QString pasta;
    // Lines of any other form are skipped, as are unknown names. A setting the output does not
    // name keeps its value, which is how a copy retains its origin's roles and passwords.
    for (auto m = linha.globalMatch(texto); m.hasNext();) {
        const QRegularExpressionMatch v = m.next();
        const QString nome = v.captured(1), valor = v.captured(2);
        if (nome == QLatin1String("PUBL_PG_PASTA"))
            pasta = valor;
        else if (nome == QLatin1String("PUBL_PG_HOST"))
            servidor_.host = valor;
        else if (nome == QLatin1String("PUBL_PG_PORTA"))
            servidor_.porta = valor.toInt();
        else if (nome == QLatin1String("PUBL_PG_UTILIZADOR"))
            servidor_.utilizador = valor;
        else if (nome == QLatin1String("PUBL_PG_PALAVRA_PASSE"))
            servidor_.palavraPasse = valor;
        else if (nome == QLatin1String("PUBL_PG_POSTO"))
            posto_.utilizador = valor;
        else if (nome == QLatin1String("PUBL_PG_POSTO_PALAVRA_PASSE"))
            posto_.palavraPasse = valor;
    }
    // Both roles sign on to the same cluster, so the workstations' host and port follow the
    // administrator's.
    posto_.host = servidor_.host;
    posto_.porta = servidor_.porta;
    if (pasta.isEmpty())
        erro_ = texto;
    pasta_ = pasta;
}

ServidorPrivado::~ServidorPrivado()
{
    if (pasta_.isEmpty())
        return;
    // The small disks leave first (at once, though the server still holds
    // files there), so that the cluster's folder goes whole with the server.
    for (const QString& m : montados_)
        corre(QStringLiteral("umount"), {QStringLiteral("-l"), m});
    script({QStringLiteral("para"), pasta_});
}

QString ServidorPrivado::criaAno(int ano)
{
    static QAtomicInteger<int> n;
    // The counter is shared by all clusters of the process: two calls for 2024 give p0_publ2024
    // and then p1_publ2024, even on different clusters.
    const QString nome = QStringLiteral("p%1_%2").arg(n.fetchAndAddRelaxed(1)).arg(Dialecto::nomeBaseDados(ano));
    Dialecto::criaBaseDados(servidor_, nome, {}, {posto_.utilizador + QStringLiteral("_dono"), {posto_.utilizador}, {}});
    // The password is handed to LocalAno apart, as the address returned is built from a Servidor
    // without it.
    LocalAno::guardaPalavraPasse(posto_, posto_.palavraPasse);
    Servidor semSenha = posto_;
    semSenha.palavraPasse.clear();
    return LocalAno::deServidor(semSenha, nome);
}

QString ServidorPrivado::comoAdministrador(const QString& local) const
{
    QString nome;
    // Only the database name is taken from the address; host, port and user come from this
    // cluster.
    LocalAno::servidor(local, &nome);
    LocalAno::guardaPalavraPasse(servidor_, servidor_.palavraPasse);
    Servidor semSenha = servidor_;
    semSenha.palavraPasse.clear();
    return LocalAno::deServidor(semSenha, nome);
}

bool ServidorPrivado::reinicia()
{
    const Saida s = script({QStringLiteral("reinicia"), pasta_});
    if (!s.correu)
        erro_ = s.texto;
    return s.correu;
}

QString ServidorPrivado::discoPequeno(int kib)
{
    // Numbered by the disks already mounted: disco0, then disco1. A failed mount adds none, so its
    // number is used again.
    const QString ponto = QDir(pasta_).filePath(QStringLiteral("disco%1").arg(montados_.size()));
    if (!QDir().mkpath(ponto)) {
        erro_ = QStringLiteral("Não foi possível criar %1").arg(ponto);
        return {};
    }
    const Saida m = corre(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=%1k,mode=0700").arg(kib),
                                                    QStringLiteral("tmpfs"), ponto});
    if (!m.correu) {
        erro_ = m.texto;
        QDir().rmdir(ponto);
        return {};
    }
    // Noted before the chown, so that the destructor unmounts the disk even when that fails.
    montados_ << ponto;
    // The server runs as the cluster's owner, who owns the cluster's folder.
    const Saida c = corre(QStringLiteral("chown"), {QStringLiteral("--reference=") + pasta_, ponto});
    if (!c.correu) {
        erro_ = c.texto;
        return {};
    }
    return ponto;
}
