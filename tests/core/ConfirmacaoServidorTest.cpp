#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// What the process writes to its error output while `f` runs: libpq hands
// the server's notices and warnings there.
QByteArray saidaDeErro(const std::function<void()>& f)
{
    QTemporaryFile ficheiro;
    EXPECT_TRUE(ficheiro.open());
    std::fflush(stderr);
    const int antes = ::dup(STDERR_FILENO);
    ::dup2(ficheiro.handle(), STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(antes, STDERR_FILENO);
    ::close(antes);
    QFile lido(ficheiro.fileName());
    EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
    return lido.readAll();
}

class ConfirmacaoServidor : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
    }
    QSqlDatabase* db = nullptr;
};

} // namespace

// Two writes, each reading what the other writes, both before either
// commits: the server fails the second commit for the conflict. The failed
// commit ended the transaction on the server; nothing ends it again (which
// the server would answer with a warning on the error output), the write may
// run again, and the connection takes the next one.
TEST_F(ConfirmacaoServidor, CommitRecusadoPorConflitoNaoDeixaNadaPorFechar)
{
    SO_SERVIDOR("o conflito entre escritas de um servidor");
    Ligacao a(caminhoBase()), b(caminhoBase());
    const QByteArray erros = saidaDeErro([&] {
        Transacao ta(a.db()), tb(b.db());
        Sql::valor(a.db(), "SELECT count(*) FROM bancos WHERE CODIGO = 'A1'");
        Sql::valor(b.db(), "SELECT count(*) FROM bancos WHERE CODIGO = 'B1'");
        Sql::executa(a.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'de a')");
        Sql::executa(b.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('A1', 'de b')");
        ta.commit();
        try {
            tb.commit();
            ADD_FAILURE() << "duas escritas em conflito confirmadas";
        } catch (const ErroBD& e) {
            EXPECT_TRUE(e.repetir()) << e.detalhe().toStdString();
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
        }
    });
    EXPECT_FALSE(erros.contains("WARNING")) << erros.toStdString();
    Transacao t(b.db());
    Sql::executa(b.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('A1', 'de b')");
    t.commit();
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM bancos").toInt(), 2);
}

// A failed statement inside a write, caught by the caller, leaves the
// transaction refusing everything but its end; a commit then is refused
// rather than reported done while the server rolls it back.
TEST_F(ConfirmacaoServidor, CommitDeUmaTransaccaoFalhadaERecusado)
{
    SO_SERVIDOR("uma transacção falhada só é assim num servidor");
    Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'antes')");
    Ligacao a(caminhoBase());
    {
        Transacao t(a.db());
        Sql::executa(a.db(), "UPDATE bancos SET DESCRICAO = 'meio' WHERE CODIGO = 'B1'");
        EXPECT_THROW(Sql::executa(a.db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'repetido')"),
                     ErroBD);
        EXPECT_THROW(t.commit(), ErroBD);
    }
    EXPECT_EQ(Sql::valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'").toString(), "antes");
    EXPECT_EQ(Sql::valor(a.db(), "SELECT count(*) FROM bancos").toInt(), 1);
}

// The server's notices of what it skipped do not reach the error output.
TEST_F(ConfirmacaoServidor, AvisosDoQueOServidorSaltouNaoChegamASaidaDeErro)
{
    SO_SERVIDOR("os avisos do servidor");
    const auto s = servidorEnsaio();
    ASSERT_TRUE(s);
    const QByteArray erros = saidaDeErro([&] {
        LigacaoServidor manutencao(*s, QStringLiteral("postgres"));
        Sql::executa(manutencao.db(), "DROP DATABASE IF EXISTS naoexiste_publ");
    });
    EXPECT_EQ(erros, QByteArray());
}
