#include "AjudaResumos.h"

namespace {

using ImprimeResumoFolha = ResumosTeste;

} // namespace

// For either summary: a sheet without lines (none of a known supplier
// included) or no sheet selected says so after the question and shows
// nothing; "&Cancelar" at the question prints nothing and says nothing; a
// database that cannot be read shows its error and prints nothing.
TEST_F(ImprimeResumoFolha, NadaAImprimir)
{
    linhaFolha({.numfolha = Folha, .fornecedor = "00000009"});
    linhaFolha({.numfolha = "0000000008"});
    fornecedor("00000001", "Alfa");
    for (int resumo : {1, 2}) {
        SCOPED_TRACE(resumo);
        for (const QString& folha : {Folha, QString()}) {
            escolhe(folha);
            EXPECT_EQ(janela->numeroEscolhido(), folha);
            RespostasDialogo r;
            EXPECT_EQ(imprime(resumo, r), nullptr);
            EXPECT_EQ(r.textos().mid(1), QStringList{"Esta Folha Não tem facturas lançadas!"});
        }
        escolhe("0000000008");
        {
            RespostasDialogo r;
            EXPECT_EQ(imprime(resumo, r, {0}), nullptr);
            EXPECT_EQ(r.vistos(), 1);
        }
        {
            RespostasDialogo r;
            EXPECT_NE(imprime(resumo, r), nullptr);
            EXPECT_EQ(r.vistos(), 1);
        }
    }
    administra("DROP TABLE fornecedor");
    for (int resumo : {1, 2}) {
        RespostasDialogo r;
        EXPECT_EQ(imprime(resumo, r), nullptr);
        EXPECT_EQ(r.vistos(), 2); // the question, then the error
        EXPECT_NE(r.textos().value(1), "Esta Folha Não tem facturas lançadas!");
    }
}
