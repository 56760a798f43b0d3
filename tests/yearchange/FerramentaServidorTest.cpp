#include "EscutaLigacoes.h"
#include "ServidorEnsaio.h"

#include <QProcess>

#include <gtest/gtest.h>

#ifdef PUBL_FERRAMENTA_SERVIDOR

namespace {

struct Saida {
    int codigo = -1;
    QString erros;
};

Saida publServidor(const QStringList& argumentos)
{
    QProcess p;
    p.start(PUBL_FERRAMENTA_SERVIDOR, argumentos);
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// The administrator's tool opens the server as the program does: a TLS mode
// that is none of libpq's is refused with its reason before anything
// connects; one in other capitals is that mode.
TEST(FerramentaServidor, ModoTlsQueNaoExisteNadaLiga)
{
    if (anosNoServidor())
        GTEST_SKIP() << "Não usa o servidor de ensaio: basta a corrida dos anos em ficheiro";
    EscutaLigacoes escuta;
    ASSERT_TRUE(escuta.escuta());
    const QStringList ate = {"verifica", "--host", "127.0.0.1", "--porta", QString::number(escuta.porta()),
                             "--utilizador", "ana", "--ano", "2026", "--tls"};
    const Saida recusada = publServidor(ate + QStringList{"verify_full"});
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_EQ(recusada.erros, "Erro 5: Modo de ligação segura (TLS) desconhecido: \"verify_full\". Indique um destes: "
                              "disable, allow, prefer, require, verify-ca, verify-full.\n");
    EXPECT_EQ(escuta.ligacoes(), 0);

    const Saida ligada = publServidor(ate + QStringList{"Disable"});
    EXPECT_EQ(ligada.codigo, 1);
    EXPECT_TRUE(ligada.erros.startsWith("Erro 3151: ")) << ligada.erros.toStdString();
    EXPECT_EQ(escuta.ligacoes(), 1);
}

#endif
