/*
 * Checks how a sheet's special text, its observations and the reusable saved texts are stored in
 * the year database. The first two follow one pattern: le takes a snapshot of the row, and grava
 * writes against it, so a test plays another station by running SQL between the two calls. A
 * refused save throws ErroBD, which numeroDe turns into a number to compare. Many results are read
 * back with plain SQL, as the classes under test convert line breaks and Nulls on the way.
 */
#include "BaseTeste.h"
#include "FalhaForcada.h"

#include "core/ErroBD.h"
#include "core/FolhaTextoVazio.h"
#include "core/Sql.h"
#include "sheets/ObservacoesFolha.h"
#include "sheets/ObservacoesGravadas.h"
#include "sheets/TextoFolha.h"

#include <functional>

namespace {

const QString Folha = "0000000007";

// Runs f and gives the number of the ErroBD it throws, or 0 when it returns normally. Other
// exceptions pass through and fail the test.
int numeroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e.numero();
    }
    return 0;
}

// Pads a list to the ten lines an observations row holds: dez({"x"}) is "x" and nine empty lines.
// A list of ten or more comes back unchanged.
QStringList dez(const QStringList& primeiras)
{
    QStringList r = primeiras;
    while (r.size() < 10)
        r << "";
    return r;
}

class Observacoes : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }

    int conta(const QString& sql, const QVariantList& p = {}) { return int(Sql::inteiro(Sql::valor(*db, sql, p))); }

    QSqlDatabase* db = nullptr;
};

// ---------------------------------------------------------------------------
// The special text.

TEST_F(Observacoes, TextoEspecialGuardaLinhasComCrLfEActualiza)
{
    const TextoFolha vazio = TextoFolha::le(*db, Folha);
    EXPECT_FALSE(vazio.existia());
    EXPECT_EQ(vazio.texto(), "");
    vazio.grava(*db, "Primeira linha\nSegunda's\n");
    // The table holds CR LF while the class takes and gives LF alone, so the stored form shows up
    // only in plain SQL.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT texto FROM folhatexto WHERE folha = ?", {Folha})),
              "Primeira linha\r\nSegunda's\r\n");
    EXPECT_FALSE(FolhaTextoVazio(*db, Folha));

    // Read again before the next save: vazio still stands for a sheet with no row.
    const TextoFolha lido = TextoFolha::le(*db, Folha);
    EXPECT_TRUE(lido.existia());
    EXPECT_EQ(lido.texto(), "Primeira linha\nSegunda's\n");
    lido.grava(*db, "Outra");
    // One row after two saves: the second updated the row instead of adding another.
    EXPECT_EQ(conta("SELECT count(*) FROM folhatexto"), 1);
    EXPECT_EQ(TextoFolha::le(*db, Folha).texto(), "Outra");
    // Another sheet's text is its own.
    EXPECT_FALSE(TextoFolha::le(*db, "0000000008").existia());
}

TEST_F(Observacoes, TextoEspecialEmBrancoApagaAsLinhasDaFolha)
{
    Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES (?, 'um'), (?, 'dois'), ('0000000008', 'três')",
                 {Folha, Folha});
    // The first pass removes both rows of the sheet. The next two read a sheet that has none, so
    // they check that a blank text inserts nothing either.
    for (const QString branco : {"", "   ", " \n \n"}) {
        TextoFolha::le(*db, Folha).grava(*db, branco);
        EXPECT_EQ(conta("SELECT count(*) FROM folhatexto WHERE folha = ?", {Folha}), 0);
        EXPECT_TRUE(FolhaTextoVazio(*db, Folha));
        EXPECT_EQ(conta("SELECT count(*) FROM folhatexto"), 1) << "a outra folha fica";
    }
    // Every row of the sheet takes a new text.
    Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES (?, 'um'), (?, 'dois')", {Folha, Folha});
    const TextoFolha t = TextoFolha::le(*db, Folha);
    // With two rows the text shown is the first one's, yet the save below writes to both.
    EXPECT_EQ(t.texto(), "um");
    t.grava(*db, "novo");
    EXPECT_EQ(conta("SELECT count(*) FROM folhatexto WHERE folha = ? AND texto = 'novo'", {Folha}), 2);
}

TEST_F(Observacoes, TextoEspecialAlteradoPorOutroPostoNaoEEscrito)
{
    const TextoFolha semLinha = TextoFolha::le(*db, Folha);
    // The insert sits inside the initialiser so that semLinha is read before the row exists and
    // comLinha after it.
    const TextoFolha comLinha = [&] {
        Sql::executa(*db, "INSERT INTO folhatexto (folha, texto) VALUES (?, 'do outro')", {Folha});
        return TextoFolha::le(*db, Folha);
    }();
    // Read with no row, and another station added one meanwhile.
    EXPECT_EQ(numeroDe([&] { semLinha.grava(*db, "meu"); }), ErroBD::FicheiroBloqueado);
    Sql::executa(*db, "UPDATE folhatexto SET texto = 'mudado'");
    EXPECT_EQ(numeroDe([&] { comLinha.grava(*db, "meu"); }), ErroBD::FicheiroBloqueado);
    // A blank text would delete the row; it is refused like any other once the row has changed.
    EXPECT_EQ(numeroDe([&] { comLinha.grava(*db, ""); }), ErroBD::FicheiroBloqueado);
    EXPECT_EQ(linhasJuntas(*db, "SELECT texto FROM folhatexto ORDER BY rowid"), "mudado");
}

// ---------------------------------------------------------------------------
// The observations of a sheet per heading and supplier, and general.

TEST_F(Observacoes, PorChaveCriaLinhaEDepoisActualiza)
{
    using C = ObservacoesFolha::Chave;
    struct Caso {
        C chave;
        // The other key differs in one part alone, the heading in the first case and the sheet in
        // the second, so a search that ignored that part would find the row.
        C outra; // shares nothing with it
        const char* tabela;
    } casos[] = {
        {C::porFornecedor(Folha, "01.02", "00000001"), C::porFornecedor(Folha, "01.03", "00000001"), "folhaobs"},
        {C::gerais(Folha), C::gerais("0000000008"), "FolhaObsGeral"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const ObservacoesFolha nova = ObservacoesFolha::le(*db, c.chave);
        EXPECT_TRUE(nova.nova());
        // With no row the lines are ten empty ones, not an empty list, so they can go straight
        // back to grava.
        EXPECT_EQ(nova.linhas(), dez({}));
        // Closing without typing leaves a row of ten empty lines (not Null).
        nova.grava(*db, nova.linhas());
        // In SQL a Null is not equal to '', so this count would be 0 if the columns had been left
        // Null.
        EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE obs1 = '' AND obs10 = ''").arg(c.tabela)), 1);

        const ObservacoesFolha lida = ObservacoesFolha::le(*db, c.chave);
        EXPECT_FALSE(lida.nova());
        lida.grava(*db, dez({"  com brancos  ", "O'Neil"}));
        EXPECT_EQ(conta(QString("SELECT count(*) FROM %1").arg(c.tabela)), 1);
        EXPECT_EQ(ObservacoesFolha::le(*db, c.chave).linhas(), dez({"  com brancos  ", "O'Neil"}));
        EXPECT_TRUE(ObservacoesFolha::le(*db, c.outra).nova());
    }
    EXPECT_EQ(Sql::sim(Sql::valor(*db, "SELECT obsgeral FROM folhaobs")), false);
    // The loop's first case left this single row, with heading and supplier filled in from its
    // key.
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT rubrica || '/' || fornecedor FROM folhaobs")), "01.02/00000001");
}

TEST_F(Observacoes, LinhaNulaLeComoVaziaEPrimeiraLinhaDaChave)
{
    // The columns not named here stay Null and must read as empty, with 'h' still in eighth place.
    Sql::executa(*db, "INSERT INTO folhaobs (numfolha, rubrica, fornecedor, obs1, obs8) VALUES (?, 'R', 'F', 'a', 'h')",
                 {Folha});
    Sql::executa(*db, "INSERT INTO folhaobs (numfolha, rubrica, fornecedor, obs1) VALUES (?, 'R', 'F', 'segunda')",
                 {Folha});
    const ObservacoesFolha o = ObservacoesFolha::le(*db, ObservacoesFolha::Chave::porFornecedor(Folha, "R", "F"));
    EXPECT_EQ(o.linhas(), dez({"a", "", "", "", "", "", "", "h"}));
    o.grava(*db, dez({"x"}));
    // Of two rows with the same key, the first is read and written and the second stays. The
    // special text differs: there a save reaches both rows.
    EXPECT_EQ(linhasJuntas(*db, "SELECT obs1 FROM folhaobs ORDER BY rowid", "|"), "x|segunda");
}

TEST_F(Observacoes, OutroPostoApagaOuAlteraEntreLeituraEGravacao)
{
    const auto chave = ObservacoesFolha::Chave::porFornecedor(Folha, "R", "F");
    ObservacoesFolha::le(*db, chave).grava(*db, dez({"primeira"}));

    // Deleted meanwhile (the last line of the pair left the sheet): added again.
    const ObservacoesFolha apagada = ObservacoesFolha::le(*db, chave);
    Sql::executa(*db, "DELETE FROM folhaobs");
    // A row that was read and has since gone is inserted again, as there is no other station's
    // text to overwrite.
    apagada.grava(*db, dez({"de novo"}));
    EXPECT_EQ(linhasJuntas(*db, "SELECT obs1 FROM folhaobs ORDER BY rowid"), "de novo");

    // Changed meanwhile: refused, nothing written.
    const ObservacoesFolha alterada = ObservacoesFolha::le(*db, chave);
    // Only obs2 changes, a line the refused save would leave empty: comparing the first line alone
    // would miss it.
    Sql::executa(*db, "UPDATE folhaobs SET obs2 = 'do outro'");
    EXPECT_EQ(numeroDe([&] { alterada.grava(*db, dez({"meu"})); }), ErroBD::FicheiroBloqueado);

    // Read with none, and another station added one: refused too.
    const ObservacoesFolha geral = ObservacoesFolha::le(*db, ObservacoesFolha::Chave::gerais(Folha));
    Sql::executa(*db, "INSERT INTO FolhaObsGeral (NumFolha, obs1) VALUES (?, 'do outro')", {Folha});
    EXPECT_EQ(numeroDe([&] { geral.grava(*db, dez({"meu"})); }), ErroBD::FicheiroBloqueado);
    // Counts cannot be negative, so a sum of 0 means that neither table took the text.
    EXPECT_EQ(conta("SELECT count(*) FROM folhaobs WHERE obs1 = 'meu'") +
                  conta("SELECT count(*) FROM FolhaObsGeral WHERE obs1 = 'meu'"),
              0);
}

TEST_F(Observacoes, RubricaEFornecedorDaPrimeiraLinhaDoDocumento)
{
    // The same document stands on two sheets, and the third row has its type and number under
    // another supplier.
    Sql::executa(*db,
                 "INSERT INTO movfolha (numfolha, tipfact, numfact, fornecedor, conta) VALUES "
                 "('0000000001', 'FA', '12', '00000001', '01.01'), (?, 'FA', '12', '00000001', '01.02'), "
                 "(?, 'FA', '12', '00000002', '01.03')",
                 {Folha, Folha});
    // No sheet is passed, so the earliest row answers: heading 01.01 from sheet 0000000001, not
    // 01.02 from Folha.
    const auto r = ObservacoesFolha::daLinha(*db, "FA", "12", "00000001");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rubrica, "01.01");
    EXPECT_EQ(r->fornecedor, "00000001");
    EXPECT_FALSE(ObservacoesFolha::daLinha(*db, "FA", "13", "00000001"));
}

// ---------------------------------------------------------------------------
// The saved texts.

TEST_F(Observacoes, TextosGravadosInsereListaEElimina)
{
    using T = ObservacoesGravadas::Tabela;
    const ObservacoesGravadas porFornecedor(T::Observacoes);
    const ObservacoesGravadas gerais(T::ObservacoesGerais);
    porFornecedor.insere(*db, dez({"d'Ávila", "", "terceira"}));
    porFornecedor.insere(*db, dez({"segundo"}));
    gerais.insere(*db, dez({"geral"}));
    // Written by hand to leave the other nine columns Null, as insere is given all ten lines.
    Sql::executa(*db, "INSERT INTO Observacoes (Obs1) VALUES ('só uma')");

    QList<ObservacoesGravadas::Texto> l = porFornecedor.lista(*db);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].linhas, dez({"d'Ávila", "", "terceira"}));
    EXPECT_EQ(l[2].linhas, dez({"só uma"})) << "Null lines read as empty";
    EXPECT_EQ(gerais.lista(*db).size(), 1);

    // The record comes from the list just read and names the row to delete, here "segundo". "só
    // uma" then moves from index 2 to 1, which is why the list is read again.
    porFornecedor.elimina(*db, l[1].record);
    l = porFornecedor.lista(*db);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].linhas[0], "só uma");
    EXPECT_EQ(gerais.lista(*db).size(), 1) << "the other table is untouched";
}

} // namespace
