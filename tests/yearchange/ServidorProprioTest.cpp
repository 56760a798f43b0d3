#include "ProcessoEnsaio.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Sql.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef PUBL_SCRIPT_SERVIDOR

namespace {

FimProcesso servidorSh(const QString& pasta, const QStringList& argumentos,
                       const QProcessEnvironment& mais = QProcessEnvironment())
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(mais);
    ambiente.insert("PUBL_SERVIDOR_PASTA", pasta);
    ambiente.insert("PUBL_FERRAMENTA_SERVIDOR", PUBL_FERRAMENTA_SERVIDOR);
    // Its server's start waited for as long as a loaded machine takes.
    ambiente.insert("PUBL_PG_ESPERA", "300");
    return correProcesso("bash", QStringList{PUBL_SCRIPT_SERVIDOR} + argumentos, ambiente);
}

// The administrator's tool itself, with the environment given.
FimProcesso ferramenta(const QStringList& argumentos, const QProcessEnvironment& mais)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(mais);
    return correProcesso(PUBL_FERRAMENTA_SERVIDOR, argumentos, ambiente);
}

// Objects of the year's schema, and the database itself, not its owner's.
qint64 deOutroDono(QSqlDatabase& db)
{
    return Sql::inteiro(Sql::valor(
        db, "SELECT (SELECT count(*) FROM pg_class WHERE relnamespace = 'publ'::regnamespace AND relowner <> d.datdba) "
            "+ (SELECT count(*) FROM pg_proc WHERE pronamespace = 'publ'::regnamespace AND proowner <> d.datdba) "
            "+ (SELECT count(*) FROM pg_namespace WHERE nspname = 'publ' AND nspowner <> d.datdba) "
            "FROM pg_database d WHERE d.datname = current_database()"));
}

// Drops what a test of the named server made: its years and roles.
struct Limpa {
    Servidor admin;
    QStringList bases;
    QStringList papeis;
    void operator()() const
    {
        for (const QString& b : bases)
            Dialecto::apagaBaseDados(admin, b, true);
        LigacaoServidor l(admin, "postgres");
        for (const QString& p : papeis)
            Sql::executa(l.db(), QStringLiteral("DROP ROLE IF EXISTS %1").arg(p));
    }
    ~Limpa()
    {
        try {
            (*this)();
        } catch (const ErroBD& e) {
            ADD_FAILURE() << e.detalhe().toStdString();
        }
    }
};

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

    const FimProcesso criado = servidorSh(pasta, {"--ano", "2026"});
    ASSERT_EQ(criado.codigo, 0) << criado.texto.toStdString();
    const QRegularExpressionMatch linha =
        QRegularExpression(R"(echo '(127\.0\.0\.1:(\d+):\*:publ:\w+)' >> ~/\.pgpass)").match(criado.texto);
    ASSERT_TRUE(linha.hasMatch()) << criado.texto.toStdString();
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

    const FimProcesso outra = servidorSh(pasta, {"--ano", "2026"});
    EXPECT_EQ(outra.codigo, 0) << outra.texto.toStdString();
    EXPECT_TRUE(outra.texto.contains("O ano 2026 já existe no servidor")) << outra.texto.toStdString();
    // Its port was chosen when it was made: another is refused, not ignored.
    const QString outraPorta = QString::number(posto.porta + 1);
    const FimProcesso mudaPorta = servidorSh(pasta, {"--ano", "2026", "--porta", outraPorta});
    EXPECT_EQ(mudaPorta.codigo, 1);
    EXPECT_TRUE(mudaPorta.texto.startsWith(QStringLiteral("servidor: o servidor próprio em %1 escuta na porta %2: "
                                                          "--porta só se escolhe quando é criado")
                                               .arg(pasta)
                                               .arg(posto.porta)))
        << mudaPorta.texto.toStdString();
    {
        Ligacao l(ano);
        EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT count(*) FROM utilizadores")), 1);
    }

    const FimProcesso parada = servidorSh(pasta, {"parar"});
    EXPECT_EQ(parada.codigo, 0) << parada.texto.toStdString();
    EXPECT_FALSE(QFile::exists(pasta + "/dados/postmaster.pid"));
    try {
        Ligacao l(ano);
        ADD_FAILURE() << "o servidor ainda responde";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor) << e.detalhe().toStdString();
    }
    qunsetenv("PGPASSFILE");
}

// What the script cannot do is refused in Portuguese before anything is made
// or started: a TLS mode libpq does not know, one its own server (no TLS)
// cannot give, a port that is none, one below 1024, one taken. Its own
// server's folder is not made; a named server is not reached.
TEST(ServidorProprio, ArgumentosQueNaoServemNadaFazem)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath("servidor");
    QTcpServer ocupada;
    ASSERT_TRUE(ocupada.listen(QHostAddress::LocalHost));
    const QString tomada = QString::number(ocupada.serverPort());
    const QString tlsDesconhecido = "modo de ligação segura (TLS) desconhecido: \"prefered\". Indique um destes: "
                                    "disable, allow, prefer, require, verify-ca, verify-full.";
    const QString portaInvalida = "porta inválida: \"%1\". A porta é um número de 1 a 65535.";
    const QStringList nomeado{"--host", "127.0.0.1", "--utilizador", "ninguem"};
    const struct {
        QStringList argumentos;
        QString mensagem;
    } casos[] = {
        {{"--tls", "prefered"}, tlsDesconhecido},
        {nomeado + QStringList{"--tls", "prefered"}, tlsDesconhecido},
        {{"--tls", "require"}, "o servidor próprio não tem ligação segura (TLS: escuta só em 127.0.0.1): --tls "
                               "require só com --host"},
        {{"--porta", "0"}, portaInvalida.arg("0")},
        {nomeado + QStringList{"--porta", "0"}, portaInvalida.arg("0")},
        {{"--porta", "65536"}, portaInvalida.arg("65536")},
        {{"--porta", "05432"}, portaInvalida.arg("05432")},
        {{"--porta", "80"}, "o servidor próprio não pode escutar na porta 80 (abaixo de 1024, reservada ao sistema)"},
        {{"--porta", tomada}, QStringLiteral("a porta %1 já está ocupada").arg(tomada)},
    };
    QProcessEnvironment semFerramenta;
    semFerramenta.insert("PUBL_FERRAMENTA_SERVIDOR", "/bin/false");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const FimProcesso r = servidorSh(pasta, c.argumentos + QStringList{"--ano", "2026"}, semFerramenta);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.texto.startsWith("servidor: " + c.mensagem)) << r.texto.toStdString();
        EXPECT_FALSE(QFile::exists(pasta));
    }
}

// On a server named (the test server, as its administrator): the year is
// made there, owned by the owner role, for a new workstations' role with the
// password given, which opens it over TCP and writes its rows, and may
// neither change its layout nor make databases, and whose rights the owner
// holds; the role's password is never printed when it was not made now.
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
                Sql::executa(l.db(), QStringLiteral("DROP ROLE IF EXISTS %1_dono").arg(papel));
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
    const FimProcesso criado = servidorSh({}, argumentos, ambiente);
    ASSERT_EQ(criado.codigo, 0) << criado.texto.toStdString();
    EXPECT_TRUE(criado.texto.contains(QStringLiteral("127.0.0.1:%1:*:%2:senha-dos-postos").arg(admin.porta).arg(papel)))
        << criado.texto.toStdString();

    Servidor posto;
    posto.host = "127.0.0.1";
    posto.porta = admin.porta;
    posto.utilizador = papel;
    LocalAno::guardaPalavraPasse(posto, "senha-dos-postos");
    {
        Ligacao l(LocalAno::deServidor(posto, Dialecto::nomeBaseDados(ano)));
        Sql::executa(l.db(), "INSERT INTO utilizadores (Codigo, Nome) VALUES ('01', 'Primeiro')");
        EXPECT_THROW(Sql::executa(l.db(), "CREATE TABLE publ.acrescentada (x BIGINT)"), ErroBD);
        const Dialecto::Papeis papeis = Dialecto::papeis(l.db());
        EXPECT_EQ(papeis.dono, papel + "_dono");
        EXPECT_EQ(papeis.postos, QStringList{papel});
        Servidor comSenha = posto;
        comSenha.palavraPasse = "senha-dos-postos";
        EXPECT_FALSE(Dialecto::criaBasesDados(comSenha));
    }
    // The owner holds the workstations' rights: its members, the
    // administrators, see and end the stations' sessions.
    {
        LigacaoServidor l(admin, "postgres");
        EXPECT_TRUE(
            Sql::existe(l.db(), QStringLiteral("SELECT 1 WHERE pg_has_role('%1_dono', '%1', 'USAGE')").arg(papel)));
    }

    const FimProcesso outra = servidorSh({}, argumentos, ambiente);
    EXPECT_EQ(outra.codigo, 0) << outra.texto.toStdString();
    EXPECT_TRUE(outra.texto.contains(QStringLiteral("O papel %1 já existe").arg(papel))) << outra.texto.toStdString();
    EXPECT_FALSE(outra.texto.contains("senha-dos-postos")) << outra.texto.toStdString();
}

// A year made by an earlier release's script: its role R, with which the
// workstations sign on, owned it and its copy and could make databases. Run
// again with --papel R, the script hands both, with all they hold, to the
// owner role R_dono, gives R the workstations' rights there (in the copy,
// to read it) and takes CREATEDB from it; the rows stay, and R writes them
// still. Run once more, nothing changes.
TEST(ServidorNomeado, AnoDeUmaVersaoAnteriorPassaAoDono)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Faz um ano no servidor de ensaio: só na corrida dos anos no servidor";
    const Servidor admin = *servidorEnsaio();
    const QString papel = QStringLiteral("antigo_%1").arg(QCoreApplication::applicationPid());
    const int ano = 2097;
    const QString base = Dialecto::nomeBaseDados(ano), copia = base + "_bak";
    const Limpa limpa{admin, {base, copia}, {papel, papel + "_dono"}};
    limpa();
    {
        LigacaoServidor l(admin, "postgres");
        Sql::executa(l.db(), QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD 'senha-antiga'").arg(papel));
    }
    Servidor posto = admin;
    posto.utilizador = papel;
    posto.palavraPasse = "senha-antiga";
    Dialecto::criaAno(posto, ano);
    {
        LigacaoServidor l(posto, base);
        Sql::executa(l.db(), "INSERT INTO utilizadores (Codigo, Nome) VALUES ('01', 'Primeiro')");
    }
    Dialecto::criaBaseDados(posto, copia, base);

    QProcessEnvironment ambiente;
    ambiente.insert("PGPASSWORD", admin.palavraPasse);
    const QStringList argumentos{"--host",  "127.0.0.1", "--porta", QString::number(admin.porta), "--utilizador",
                                 admin.utilizador, "--papel", papel, "--ano", QString::number(ano)};
    const FimProcesso entregue = servidorSh({}, argumentos, ambiente);
    ASSERT_EQ(entregue.codigo, 0) << entregue.texto.toStdString();
    for (const QString& linha : {QStringLiteral("Base de dados %1 entregue ao papel %2_dono.").arg(base, papel),
                                 QStringLiteral("Base de dados %1 entregue ao papel %2_dono.").arg(copia, papel),
                                 QStringLiteral("O papel %1 deixou de poder criar bases de dados.").arg(papel)})
        EXPECT_TRUE(entregue.texto.contains(linha)) << entregue.texto.toStdString();

    const auto verifica = [&] {
        for (const QString& b : {base, copia}) {
            SCOPED_TRACE(b.toStdString());
            LigacaoServidor l(posto, b);
            const Dialecto::Papeis papeis = Dialecto::papeis(l.db());
            EXPECT_EQ(papeis.dono, papel + "_dono");
            EXPECT_EQ(papeis.postos, QStringList{papel});
            EXPECT_EQ(deOutroDono(l.db()), 0);
            EXPECT_FALSE(Dialecto::podeSerDono(l.db()));
            EXPECT_THROW(Sql::executa(l.db(), "DROP TABLE movfor"), ErroBD);
            EXPECT_THROW(Sql::executa(l.db(), "DELETE FROM History"), ErroBD);
            EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT count(*) FROM utilizadores")), 1);
            if (b == copia) {
                EXPECT_THROW(Sql::executa(l.db(), "INSERT INTO bancos (CODIGO) VALUES ('B9')"), ErroBD);
            }
        }
        LigacaoServidor l(posto, base);
        Sql::executa(l.db(), "DELETE FROM bancos");
        Sql::executa(l.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'Banco')");
        EXPECT_FALSE(Dialecto::criaBasesDados(posto));
        EXPECT_THROW(Dialecto::apagaBaseDados(posto, copia), ErroBD);
    };
    verifica();
    const FimProcesso outra = servidorSh({}, argumentos, ambiente);
    EXPECT_EQ(outra.codigo, 0) << outra.texto.toStdString();
    EXPECT_FALSE(outra.texto.contains("entregue")) << outra.texto.toStdString();
    verifica();
}

// A year of an earlier release's layout (a table, a field and an index it
// lacked, and the functions of an earlier version), which has lost its
// audit table too, brought up to date by
// the administrator's tool, as its owner: complete, every object the
// owner's, and written by the workstations' role as the rest. The
// workstations' role may not run it, and is told who can. "verifica" counts
// the users in Portuguese, and says so of a year the server does not hold.
TEST(ServidorNomeado, FerramentaActualizaOAno)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Faz um ano no servidor de ensaio: só na corrida dos anos no servidor";
    const Servidor admin = *servidorEnsaio();
    const QString papel = QStringLiteral("actual_%1").arg(QCoreApplication::applicationPid());
    const int ano = 2096;
    const QString base = Dialecto::nomeBaseDados(ano);
    const Limpa limpa{admin, {base}, {papel, papel + "_dono"}};
    limpa();
    QProcessEnvironment doAdministrador;
    doAdministrador.insert("PGPASSWORD", admin.palavraPasse);
    doAdministrador.insert("PUBL_PAPEL_PALAVRA_PASSE", "senha-dos-postos");
    const QStringList servidor{"--host", "127.0.0.1", "--porta", QString::number(admin.porta)};
    const FimProcesso criado = ferramenta(QStringList{"cria"} + servidor +
                                          QStringList{"--utilizador", admin.utilizador, "--papel", papel, "--ano",
                                                      QString::number(ano)},
                                      doAdministrador);
    ASSERT_EQ(criado.codigo, 0) << criado.texto.toStdString();
    {
        LigacaoServidor l(admin, base);
        Dialecto::assumeDono(l.db());
        for (const char* sql : {"DROP TABLE Ilhas", "ALTER TABLE movfor DROP COLUMN Ilha", "DROP INDEX docdesp_Numero",
                                "COMMENT ON SCHEMA publ IS 'publ antiga'", "DROP TABLE History"})
            Sql::executa(l.db(), QString::fromLatin1(sql));
    }
    QProcessEnvironment doPosto;
    doPosto.insert("PGPASSWORD", "senha-dos-postos");
    const QStringList doAno{"--ano", QString::number(ano)};

    const FimProcesso recusada =
        ferramenta(QStringList{"actualiza"} + servidor + QStringList{"--utilizador", papel} + doAno, doPosto);
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_TRUE(recusada.texto.contains(
        QStringLiteral("O utilizador %1 do servidor não pode alterar a estrutura do ano %2").arg(papel).arg(ano)))
        << recusada.texto.toStdString();

    const FimProcesso feita = ferramenta(QStringList{"actualiza"} + servidor +
                                         QStringList{"--utilizador", admin.utilizador} + doAno,
                                     doAdministrador);
    ASSERT_EQ(feita.codigo, 0) << feita.texto.toStdString();
    EXPECT_TRUE(feita.texto.contains(QStringLiteral("Ano %1 · servidor 127.0.0.1: actualizado.").arg(ano)))
        << feita.texto.toStdString();
    Servidor posto = admin;
    posto.utilizador = papel;
    posto.palavraPasse = "senha-dos-postos";
    {
        LigacaoServidor l(posto, base);
        EXPECT_EQ(deOutroDono(l.db()), 0);
        EXPECT_TRUE(Dialecto::de(l.db()).indices(l.db()).contains("docdesp_numero"));
        EXPECT_TRUE(Sql::texto(Sql::valor(l.db(), "SELECT obj_description('publ'::regnamespace, 'pg_namespace')"))
                        .startsWith("publ "));
        Sql::executa(l.db(), "INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'Santa Maria')");
        Sql::executa(l.db(), "INSERT INTO movfor (tipo, Ilha) VALUES ('FT', '0001')");
        // The audit table, which the year had lost, made as a new year's:
        // the workstations add to it and read it, and nothing more.
        Sql::executa(l.db(), "INSERT INTO History (utilizador, Accao) VALUES ('01', 'Criação')");
        EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT record FROM History")), 1);
        EXPECT_THROW(Sql::executa(l.db(), "DELETE FROM History"), ErroBD);
        EXPECT_TRUE(Dialecto::de(l.db()).indices(l.db()).contains("ilhas_c"));
    }

    const auto verifica = [&](int a) {
        return ferramenta(QStringList{"verifica"} + servidor +
                              QStringList{"--utilizador", papel, "--ano", QString::number(a)},
                          doPosto);
    };
    const QString aberto = QStringLiteral("Ano %1 · servidor 127.0.0.1: aberto por %2 ").arg(ano).arg(papel);
    // The upgraded year lacks nothing of a new year's layout.
    const QString inteiro =
        QStringLiteral("Nada falta ao ano: tem todas as tabelas, campos e indexados desta versão.\n");
    FimProcesso v = verifica(ano);
    EXPECT_EQ(v.codigo, 0);
    EXPECT_EQ(v.texto, aberto + "(0 utilizadores do programa).\n" + inteiro);
    {
        LigacaoServidor l(posto, base);
        Sql::executa(l.db(), "INSERT INTO utilizadores (Codigo, Nome) VALUES ('01', 'Primeiro')");
    }
    v = verifica(ano);
    EXPECT_EQ(v.texto, aberto + "(1 utilizador do programa).\n" + inteiro);
    v = verifica(2095);
    EXPECT_EQ(v.codigo, 1);
    EXPECT_EQ(v.texto, "Erro 3024: O ano 2095 não existe no servidor 127.0.0.1 (base de dados publ2095).\n");
}

#endif
