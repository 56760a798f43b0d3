#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QCoreApplication>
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

Corrida servidorSh(const QString& pasta, const QStringList& argumentos,
                   const QProcessEnvironment& mais = QProcessEnvironment())
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(mais);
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

// On a server named (the test server, as its administrator): the year is
// made there for a new workstations' role with the password given, which
// opens it over TCP and writes it as its owner; the role's password is never
// printed when it was not made now.
TEST(ServidorNomeado, FazOAnoDoPapelDosPostos)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Faz um ano no servidor de ensaio: só na corrida dos anos no servidor";
    const Servidor admin = *servidorEnsaio();
    const QString papel = QStringLiteral("postos_%1").arg(QCoreApplication::applicationPid());
    const int ano = 2098;
    struct Limpa {
        Servidor admin;
        QString papel;
        int ano;
        ~Limpa()
        {
            try {
                Dialecto::apagaBaseDados(admin, Dialecto::nomeBaseDados(ano), true);
                LigacaoServidor l(admin, "postgres");
                Sql::executa(l.db(), QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
            } catch (const ErroBD& e) {
                ADD_FAILURE() << e.detalhe().toStdString();
            }
        }
    } limpa{admin, papel, ano};
    Dialecto::apagaBaseDados(admin, Dialecto::nomeBaseDados(ano), true);

    QProcessEnvironment ambiente;
    ambiente.insert("PGPASSWORD", admin.palavraPasse);
    ambiente.insert("PUBL_PAPEL_PALAVRA_PASSE", "senha-dos-postos");
    const QStringList argumentos{"--host",  "127.0.0.1", "--porta", QString::number(admin.porta), "--utilizador",
                                 admin.utilizador, "--papel", papel, "--ano", QString::number(ano)};
    const Corrida criado = servidorSh({}, argumentos, ambiente);
    ASSERT_EQ(criado.codigo, 0) << criado.saida.toStdString();
    EXPECT_TRUE(criado.saida.contains(QStringLiteral("127.0.0.1:%1:*:%2:senha-dos-postos").arg(admin.porta).arg(papel)))
        << criado.saida.toStdString();

    Servidor posto;
    posto.host = "127.0.0.1";
    posto.porta = admin.porta;
    posto.utilizador = papel;
    LocalAno::guardaPalavraPasse(posto, "senha-dos-postos");
    {
        Ligacao l(LocalAno::deServidor(posto, Dialecto::nomeBaseDados(ano)));
        Sql::executa(l.db(), "INSERT INTO utilizadores (Codigo, Nome) VALUES ('01', 'Primeiro')");
        Sql::executa(l.db(), "CREATE TABLE publ.acrescentada (x BIGINT)"); // as the schema upgrade may
        // The year change at a workstation makes the next year as this role.
        Servidor comSenha = posto;
        comSenha.palavraPasse = "senha-dos-postos";
        EXPECT_TRUE(Dialecto::criaBasesDados(comSenha));
    }

    const Corrida outra = servidorSh({}, argumentos, ambiente);
    EXPECT_EQ(outra.codigo, 0) << outra.saida.toStdString();
    EXPECT_TRUE(outra.saida.contains(QStringLiteral("O papel %1 já existe").arg(papel))) << outra.saida.toStdString();
    EXPECT_FALSE(outra.saida.contains("senha-dos-postos")) << outra.saida.toStdString();
}

#endif
