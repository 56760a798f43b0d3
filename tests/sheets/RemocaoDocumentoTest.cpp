/*
 * Tests taking one document out of an open payment sheet. The line is deleted, the document
 * becomes "A", or "C" for a manual commitment, and the observations kept for that supplier and
 * heading go when their last line does. The fixture gives supplier 1 several lines under two
 * headings and supplier 2 one, so that each removal shows which observations must stay. A second
 * test goes through the refusals and failures, comparing the tables with a text taken beforehand.
 */
#include "BaseTeste.h"
#include "Dados.h"
#include "FalhaForcada.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "sheets/RemocaoDocumento.h"

namespace {

using RemocaoDocumento::Resultado;
using RemocaoDocumento::retira;

const QString Folha = "0000000010";
// The headings differ in their first two digits, which is the part that estado() prints for the
// observations.
const QString H1 = "01.01.01.010101.A";
const QString H2 = "02.02.02.020202.B";

class Remocao : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        // Supplier 1: two lines under H1, one under H2; supplier 2: one under H1.
        linha("00000001", "F1", H1);
        linha("00000001", "F2", H1);
        linha("00000001", "F3", H2);
        linha("00000002", "G1", H1);
        // Written without the helper because it needs the cativoAutomatico mark. With F3 it makes
        // two lines of supplier 1 under H2.
        Dados::documento(*db, {.numero = "C1", .situacao = "T", .cativoAutomatico = 1});
        Dados::linhaFolha(*db, {.numfolha = Folha, .fornecedor = "00000001", .numfact = "C1", .conta = H2});
        Sql::executa(*db, "UPDATE movfor SET folhanum = ?, datafolha = '2026-03-10'", {Folha});
        // One observation for each pair of supplier and heading in use; H1 appears twice, to show
        // that removing one supplier's leaves the other's.
        for (const auto& [f, h] : {std::pair{"00000001", H1}, {"00000001", H2}, {"00000002", H1}})
            Sql::executa(*db, "INSERT INTO folhaobs (numfolha, rubrica, fornecedor, obs1) VALUES (?, ?, ?, 'x')",
                         {Folha, h, f});
    }

    void linha(const QString& fornecedor, const QString& numero, const QString& conta)
    {
        Dados::documento(*db, {.numero = numero, .fornecedor = fornecedor, .situacao = "T"});
        Dados::linhaFolha(*db, {.numfolha = Folha, .fornecedor = fornecedor, .numfact = numero, .conta = conta});
    }

    // The sheet's lines, the documents and the observations, in one text.
    QString estado()
    {
        QStringList r;
        const auto junta = [&](const char* sql) {
            Sql::percorre(*db, sql, {}, [&](const QSqlQuery& q) { r << q.value(0).toString(); });
        };
        junta("SELECT numfact FROM movfolha ORDER BY rowid");
        junta("SELECT numero || ':' || situacao || '|' || folhanum || '|' || datafolha FROM movfor ORDER BY record");
        junta("SELECT fornecedor || '/' || substr(rubrica, 1, 2) FROM folhaobs ORDER BY rowid");
        return r.join(' ');
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

TEST_F(Remocao, ObservacoesVaoComAUltimaLinhaDoFornecedorERubrica)
{
    // F2 is still under H1 for this supplier, so the observations stay after this first removal.
    EXPECT_EQ(retira(*db, "00000001", "FA", "F1"), Resultado::Retirado);
    EXPECT_EQ(estado(), "F2 F3 G1 C1 "
                        "F1:A|0000000010|2026-03-10 F2:T|0000000010|2026-03-10 F3:T|0000000010|2026-03-10 "
                        "G1:T|0000000010|2026-03-10 C1:T|0000000010|2026-03-10 "
                        "00000001/01 00000001/02 00000002/01");
    EXPECT_EQ(retira(*db, "00000001", "FA", "F2"), Resultado::Retirado);
    // The last H1 line of supplier 1 is gone and 00000001/01 with it; 00000002/01 remains because
    // G1 belongs to the other supplier. The documents removed keep their sheet number and date.
    EXPECT_EQ(estado(), "F3 G1 C1 "
                        "F1:A|0000000010|2026-03-10 F2:A|0000000010|2026-03-10 F3:T|0000000010|2026-03-10 "
                        "G1:T|0000000010|2026-03-10 C1:T|0000000010|2026-03-10 "
                        "00000001/02 00000002/01");
    // A manual commitment goes back to "C"; the observations of H2 stay with F3.
    EXPECT_EQ(retira(*db, "00000001", "FA", "C1"), Resultado::Retirado);
    EXPECT_EQ(estado(), "F3 G1 "
                        "F1:A|0000000010|2026-03-10 F2:A|0000000010|2026-03-10 F3:T|0000000010|2026-03-10 "
                        "G1:T|0000000010|2026-03-10 C1:C|0000000010|2026-03-10 "
                        "00000001/02 00000002/01");
}

TEST_F(Remocao, RecusasEFalhasNaoMudamNada)
{
    const QString antes = estado();
    Dados::ligacao(*db, Folha, "00000001", "FA", "F1");
    // A linked document is refused with a result, while the failures below come as exceptions.
    EXPECT_EQ(retira(*db, "00000001", "FA", "F1"), Resultado::Ligado);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(RemocaoDocumento::mensagemLigado(),
              "Existem Ligações para este Documento !\n"
              "Por Favor Elimine primeiro as Ligações e só depois o Documento de Fornecedor");

    Sql::executa(*db, "DELETE FROM movfor WHERE numero = 'F2'");
    // A new reference text, because deleting the document of F2 has itself changed what estado()
    // returns.
    const QString semF2 = estado();
    try {
        retira(*db, "00000001", "FA", "F2");
        // Reached only if nothing was thrown; the try block is there because the error number is
        // checked as well.
        ADD_FAILURE() << "retirou uma linha sem documento";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), 3021);
    }
    EXPECT_EQ(estado(), semF2);

    // Processed at another station since the window read it.
    Sql::executa(*db, "UPDATE movfolha SET aberto = 'N' WHERE numfact = 'F3'");
    EXPECT_THROW(retira(*db, "00000001", "FA", "F3"), ErroBD);
    // Opens the lines again, so that the next failure comes from the forced error and not from the
    // processed state.
    Sql::executa(*db, "UPDATE movfolha SET aberto = 'S'");

    // A failure at the last write leaves the document and observations as they were.
    const FalhaForcada falha(*db, "BEFORE DELETE", "movfolha");
    EXPECT_THROW(retira(*db, "00000001", "FA", "F3"), ErroBD);
    // Covers the refusals of F2 and of the processed F3 too, since nothing since semF2 should have
    // changed these texts.
    EXPECT_EQ(estado(), semF2);
}
