#include "EscutaLigacoes.h"
#include "ProcessoEnsaio.h"
#include "ServidorEnsaio.h"

#include <gtest/gtest.h>

#ifdef PUBL_FERRAMENTA_SERVIDOR

namespace {

// Its error output alone: what it says of the arguments.
FimProcesso publServidor(const QStringList& argumentos)
{
    return correProcesso(PUBL_FERRAMENTA_SERVIDOR, argumentos, QProcessEnvironment::systemEnvironment(),
                         QProcess::SeparateChannels);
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
    const FimProcesso recusada = publServidor(ate + QStringList{"verify_full"});
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_EQ(recusada.texto, "Erro 5: Modo de ligação segura (TLS) desconhecido: \"verify_full\". Indique um destes: "
                              "disable, allow, prefer, require, verify-ca, verify-full.\n");
    EXPECT_EQ(escuta.ligacoes(), 0);

    const FimProcesso ligada = publServidor(ate + QStringList{"Disable"});
    EXPECT_EQ(ligada.codigo, 1);
    EXPECT_TRUE(ligada.texto.startsWith("Erro 3151: ")) << ligada.texto.toStdString();
    EXPECT_EQ(escuta.ligacoes(), 1);
}

#endif
