/*
 * Checks which message box an error number brings up, and that a real lock conflict ends in the
 * same box as the lock numbers. RespostasDialogo stands in for the user and records the title and
 * text of each box, which the tests read back afterwards. The second test needs two connections to
 * one database, the other one holding its change uncommitted.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "controls/MostraErro.h"
#include "core/Sql.h"
#include "core/Transacao.h"

TEST(MostraErro, MensagensDoQuadro)
{
    struct Caso {
        int numero;
        QString esperado; // "" = no box
    };
    const Caso casos[] = {
        {0, ""},
        {-5, ""},
        {3186, "Ficheiro bloqueado por outro utilizador"},
        {3189, "Ficheiro bloqueado por outro utilizador"},
        {3261, "Ficheiro bloqueado por outro utilizador"},
        {3559, "Disco Cheio \nTente Limpar alguns ficheiros !"},
        {3022, "Chave duplicada no indexado."},
        {3190, "descrição do sistema"},
        {3263, "descrição do sistema"},
        {70000, "descrição do sistema"},
    };
    for (const Caso& c : casos) {
        // A fresh recorder for each case starts the count at zero.
        RespostasDialogo respostas;
        MostraErro(c.numero, QStringLiteral("descrição do sistema"));
        if (c.esperado.isEmpty()) {
            EXPECT_EQ(respostas.vistos(), 0) << c.numero;
        } else {
            // Stops the test when no box was seen, since front() needs an entry.
            ASSERT_EQ(respostas.vistos(), 1) << c.numero;
            EXPECT_EQ(respostas.textos().front(), c.esperado);
            EXPECT_EQ(respostas.titulos().front(), "Varquelmont");
        }
    }
}

class MostraErroBD : public BaseTeste {};

TEST_F(MostraErroBD, BaseBloqueadaMostraFicheiroBloqueado)
{
    QSqlDatabase& db = criaBaseAno();
    Sql::executa(db, "INSERT INTO plano (CODIGO) VALUES ('A')");
    Ligacao outra(caminhoBase());
    // Stays open to the end of the test, so the row remains locked while the other connection
    // tries to write it.
    Transacao bloqueio(outra.db());
    Sql::executa(outra.db(), "UPDATE plano SET TITULO = 'outro' WHERE CODIGO = 'A'");
    // Shortens the wait for the lock, so the conflict surfaces quickly.
    Sql::executa(db, Dialecto::de(db).esperaBloqueio(50));
    RespostasDialogo respostas;
    try {
        Transacao t(db);
        Sql::executa(db, "UPDATE plano SET TITULO = 'meu' WHERE CODIGO = 'A'");
        FAIL();
    } catch (const ErroBD& e) {
        MostraErro(e);
    }
    ASSERT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(respostas.textos().front(), "Ficheiro bloqueado por outro utilizador");
}
