#include "EscutaLigacoes.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"

#include <gtest/gtest.h>

namespace {

struct Endereco {
    const char* opcoes; // what follows the database's name
    const char* modo;   // the TLS mode read, or nullptr: refused
};

} // namespace

// A server's address is read whole or refused: an option the parser does not
// read (misspelt, in capitals, beside another) would leave the TLS mode at
// the default, weaker than the one written; refused, nothing connects.
TEST(LocalAno, EnderecoComOpcaoQueNaoLeEhRecusadoSemLigar)
{
    EscutaLigacoes escuta;
    ASSERT_TRUE(escuta.escuta());
    const QString prefixo = QStringLiteral("postgresql://ana@127.0.0.1:%1/publ2026").arg(escuta.porta());
    const Endereco casos[] = {
        {"", "prefer"},
        {"?sslmode=verify-full", "verify-full"},
        {"?sslmode=Require", "require"},
        {"?sslmode=verify%2Dfull", "verify-full"},
        {"?sslmod=verify-full", nullptr},
        {"?SSLMODE=verify-full", nullptr},
        {"?connect_timeout=5&sslmode=verify-full", nullptr},
        {"?sslmode=verify-full&connect_timeout=5", nullptr},
        {"?sslmode=disable&sslmode=verify-full", nullptr},
        {"?", nullptr},
        {"?sslmode", nullptr},
    };
    for (const Endereco& c : casos) {
        const QString endereco = prefixo + QString::fromLatin1(c.opcoes);
        SCOPED_TRACE(endereco.toStdString());
        if (c.modo) {
            QString base;
            const Servidor s = LocalAno::servidor(endereco, &base);
            EXPECT_EQ(s.modoTls, QString::fromLatin1(c.modo));
            EXPECT_EQ(s.host, "127.0.0.1");
            EXPECT_EQ(s.porta, escuta.porta());
            EXPECT_EQ(s.utilizador, "ana");
            EXPECT_EQ(base, "publ2026");
            continue;
        }
        for (const bool liga : {false, true}) {
            try {
                if (liga)
                    Ligacao l(endereco);
                else
                    LocalAno::servidor(endereco);
                ADD_FAILURE() << "aceite";
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
                EXPECT_TRUE(e.detalhe().startsWith("Endereço de servidor inválido: " + endereco + "\n"))
                    << e.detalhe().toStdString();
                EXPECT_TRUE(e.detalhe().contains("só pode ter a opção sslmode")) << e.detalhe().toStdString();
            }
        }
    }
    EXPECT_EQ(escuta.ligacoes(), 0);
}
