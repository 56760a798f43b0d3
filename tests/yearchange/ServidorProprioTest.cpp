#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef PUBL_SCRIPT_SERVIDOR

namespace {

struct Corrida {
    int codigo = -1;
    QString saida;
};

Corrida servidorSh(const QString& pasta, const QStringList& argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("PUBL_SERVIDOR_PASTA", pasta);
    ambiente.insert("PUBL_FERRAMENTA_SERVIDOR", PUBL_FERRAMENTA_SERVIDOR);
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", QStringList{PUBL_SCRIPT_SERVIDOR} + argumentos);
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

// The trial server of scripts/servidor.sh, as the README has a newcomer use
// it: started in a folder of its own, it holds the year, which a workstation
// opens over TCP with the password of the ~/.pgpass line it printed and
// writes as the year's owner; run again, it changes nothing; "parar" stops
// it, and the year is out of reach.
TEST(ServidorProprio, ArrancaGuardaOAnoEPara)
{
    if (anosNoServidor())
        GTEST_SKIP() << "O script arranca um servidor seu: basta a corrida dos anos em ficheiro";
    QTemporaryDir dir;
    // Run as root, the server is the postgres user's, who must reach its folder.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    const QString pasta = dir.filePath("servidor");
    struct Para {
        QString pasta;
        ~Para() { servidorSh(pasta, {"parar"}); }
    } para{pasta};

    const Corrida criado = servidorSh(pasta, {"--ano", "2026"});
    ASSERT_EQ(criado.codigo, 0) << criado.saida.toStdString();
    const QRegularExpressionMatch linha =
        QRegularExpression(R"(echo '(127\.0\.0\.1:(\d+):\*:publ:\w+)' >> ~/\.pgpass)").match(criado.saida);
    ASSERT_TRUE(linha.hasMatch()) << criado.saida.toStdString();
    QFile senhas(dir.filePath("pgpass"));
    ASSERT_TRUE(senhas.open(QIODevice::WriteOnly));
    senhas.write(linha.captured(1).toUtf8() + '\n');
    senhas.close();
    senhas.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", QFile::encodeName(senhas.fileName()));

    Servidor posto;
    posto.host = "127.0.0.1";
    posto.porta = linha.captured(2).toInt();
    posto.utilizador = "publ";
    const QString ano = LocalAno::deServidor(posto, "publ2026");
    {
        Ligacao l(ano);
        Sql::executa(l.db(), "INSERT INTO utilizadores (Codigo, Nome) VALUES ('01', 'Primeiro')");
        EXPECT_EQ(Sql::valor(l.db(), "SELECT Nome FROM utilizadores WHERE Codigo = '01'").toString(), "Primeiro");
    }

    const Corrida outra = servidorSh(pasta, {"--ano", "2026"});
    EXPECT_EQ(outra.codigo, 0) << outra.saida.toStdString();
    EXPECT_TRUE(outra.saida.contains("O ano 2026 já existe no servidor")) << outra.saida.toStdString();
    {
        Ligacao l(ano);
        EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT count(*) FROM utilizadores")), 1);
    }

    const Corrida parada = servidorSh(pasta, {"parar"});
    EXPECT_EQ(parada.codigo, 0) << parada.saida.toStdString();
    EXPECT_FALSE(QFile::exists(pasta + "/dados/postmaster.pid"));
    try {
        Ligacao l(ano);
        ADD_FAILURE() << "o servidor ainda responde";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor) << e.detalhe().toStdString();
    }
    qunsetenv("PGPASSFILE");
}

#endif
