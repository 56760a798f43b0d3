/*
 * Runs RegrasTabela over the Ilhas, Concelhos and Freguesias tables of a year database made afresh
 * for each test. Rows go in either by plain SQL, which skips the rules, or through cria, which
 * applies them and writes to History. The tests then ask for the next free code, try codes that
 * repeat, and look for rows that name a place. A code means something only together with the codes
 * of its parents, so the keys for Concelhos carry Ilha and those for Freguesias carry Ilha and
 * Concelho.
 */
#include "BaseTeste.h"

#include "core/ErroBD.h"
#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "tables/TabelasReferencia.h"

#include <QSqlQuery>

namespace {

// The rules of the places: codes numbered within their parents, the
// duplicate check and the tables that hold a place.
class RegrasLocais : public BaseTeste {
protected:
    // The base set-up must be called explicitly because this override replaces it. criaBaseAno
    // returns a reference, so db only points at the connection and the fixture does not delete it.
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        sessao.codUtilizador = "03";
        sessao.nomeUtilizador = "RUI";
    }
    void insere(const QString& sql) { Sql::executa(*db, sql); }
    // Each call builds a new rules object over the same connection and session, so one test can
    // hold the rules of several tables side by side.
    RegrasTabela regras(DescricaoTabela d) { return RegrasTabela(*db, std::move(d), sessao); }
    // Reads the audit log as "Observa|Accao" in the order the rows were written, so a comparison
    // checks order and number of rows as well as text.
    QStringList historico()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa || '|' || Accao FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};

// Turns a refusal into a number that can be compared. 0 means that f ended without an ErroBD; an
// exception of another type passes through and fails the test.
int numeroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e.numero();
    }
    return 0;
}

// Fills the table with the rows of a case and compares the code that proximoCodigo offers: the
// highest numeric code within the given parents plus one, padded to four digits.
TEST_F(RegrasLocais, ProximoCodigoDentroDoPai)
{
    using Linha = QStringList; // island, municipality, code
    struct Caso {
        QString tabela;
        QList<Linha> linhas;
        // Parent codes that limit the count; empty for Ilhas, which has no parent.
        QVariantMap ambito;
        QString esperado;
    };
    const Caso casos[] = {
        {"Ilhas", {}, {}, "0001"},
        {"Ilhas", {{"", "", "0009"}}, {}, "0010"},
        {"Ilhas", {{"", "", "0123"}, {"", "", "0007"}}, {}, "0124"},
        // Codes that are not numbers are no part of the count.
        {"Ilhas", {{"", "", "SMG"}, {"", "", " 0002 "}, {"", "", "12A"}}, {}, "0003"},
        // Beyond four digits the number is not cut.
        {"Ilhas", {{"", "", "9999"}}, {}, "10000"},
        {"Concelhos", {{"0001", "", "0001"}, {"0001", "", "0003"}, {"0002", "", "0008"}}, {{"Ilha", "0001"}}, "0004"},
        {"Concelhos", {{"0001", "", "0001"}}, {{"Ilha", "0002"}}, "0001"},
        {"Freguesias",
         {{"0001", "0002", "0001"}, {"0001", "0002", "0002"}, {"0001", "0001", "0007"}, {"0003", "0002", "0009"}},
         {{"Ilha", "0001"}, {"Concelho", "0002"}},
         "0003"},
        {"Freguesias", {{"0001", "0002", "0001"}}, {{"Ilha", "0003"}, {"Concelho", "0002"}}, "0001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela.toStdString() + " " + c.esperado.toStdString());
        // The cases share one database, so rows left by the case before would raise the next
        // number.
        Sql::executa(*db, "DELETE FROM " + c.tabela);
        for (const Linha& l : c.linhas) {
            // An island row uses only l[2]; its first two entries are blank so that all three
            // tables can share the same row layout.
            if (c.tabela == "Ilhas")
                Sql::executa(*db, "INSERT INTO Ilhas (Codigo) VALUES (?)", {l[2]});
            else if (c.tabela == "Concelhos")
                Sql::executa(*db, "INSERT INTO Concelhos (Ilha, Codigo) VALUES (?, ?)", {l[0], l[2]});
            else
                Sql::executa(*db, "INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES (?, ?, ?)",
                             {l[0], l[1], l[2]});
        }
        const DescricaoTabela d = c.tabela == "Ilhas"       ? TabelasReferencia::ilhas()
                                  : c.tabela == "Concelhos" ? TabelasReferencia::concelhos()
                                                            : TabelasReferencia::freguesias();
        // In the first Freguesias case the scope is Ilha 0001 and Concelho 0002. Codes 0001 and
        // 0002 lie inside it; 0007 is under another Concelho and 0009 under another Ilha, so the
        // answer is 0003 and not 0010.
        EXPECT_EQ(regras(d).proximoCodigo(c.ambito), c.esperado);
    }
}

// A code may repeat under another parent but not under the same one. The refused creations must
// leave neither a row nor an audit entry.
TEST_F(RegrasLocais, MesmoCodigoSoSeRepeteNoutroPai)
{
    RegrasTabela r = regras(TabelasReferencia::concelhos());
    r.cria({{"Codigo", "0001"}, {"Ilha", "0001"}, {"Descricao", "Vila do Porto"}});
    // The blanks around the code are ignored in the lookup, so " 0001 " finds the stored 0001.
    EXPECT_TRUE(r.existe({{"Codigo", " 0001 "}, {"Ilha", "0001"}}));
    EXPECT_FALSE(r.existe({{"Codigo", "0001"}, {"Ilha", "0002"}}));
    r.cria({{"Codigo", "0001"}, {"Ilha", "0002"}, {"Descricao", "Ponta Delgada"}});

    // Two users offered the same code: the unique index refuses the second, with no audit row.
    EXPECT_EQ(numeroDe([&] { r.cria({{"Codigo", "0001"}, {"Ilha", "0002"}, {"Descricao", "Outro"}}); }),
              ErroBD::ChaveDuplicada);
    // Five digits are too long for the field, so 10000, the number proximoCodigo offers after
    // 9999, is refused when it is created.
    EXPECT_EQ(numeroDe([&] { r.cria({{"Codigo", "10000"}, {"Ilha", "0002"}}); }), TamanhoCampo::ErroCampoPequeno);
    // Only the two accepted creations are logged. Their texts are equal because the audit text
    // carries the code and not the island.
    EXPECT_EQ(historico(), (QStringList{"Criar Tab. Concelhos.0001|Criação", "Criar Tab. Concelhos.0001|Criação"}));
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM Concelhos")), 2);

    RegrasTabela ilhas = regras(TabelasReferencia::ilhas());
    ilhas.cria({{"Codigo", "0001"}, {"Descricao", "Santa Maria"}});
    // An island has no parent, so the code alone makes the key and a second 0001 is a duplicate.
    EXPECT_EQ(numeroDe([&] { ilhas.cria({{"Codigo", "0001"}}); }), ErroBD::ChaveDuplicada);
    RegrasTabela freguesias = regras(TabelasReferencia::freguesias());
    freguesias.cria({{"Codigo", "0001"}, {"Ilha", "0001"}, {"Concelho", "0001"}});
    freguesias.cria({{"Codigo", "0001"}, {"Ilha", "0001"}, {"Concelho", "0002"}});
    // For Freguesias it takes all three codes to make a duplicate: 0001 was accepted under
    // Concelho 0001 and again under 0002, and only the repeat under 0002 fails.
    EXPECT_EQ(numeroDe([&] { freguesias.cria({{"Codigo", "0001"}, {"Ilha", "0001"}, {"Concelho", "0002"}}); }),
              ErroBD::ChaveDuplicada);
}

// The first table that holds the place, in the order of the messages; a
// place of the same code under another parent does not hold it.
TEST_F(RegrasLocais, ReferenciasPelaOrdemEDentroDoPai)
{
    struct Caso {
        DescricaoTabela tabela;
        QVariantMap chave;
        QStringList linhas; // inserted one by one, each before the check
        // One entry more than linhas, as the first is the answer before any row goes in. -1 means
        // that nothing holds the place; other values are positions in the table's list of
        // references.
        QList<int> esperadas;
    };
    // For island 0001 the answers run -1, 2, 1, 0: each new row sits in a table that is searched
    // earlier, so it hides the one found before.
    const Caso casos[] = {
        {TabelasReferencia::ilhas(),
         {{"Codigo", "0001"}},
         {"INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES ('0001', '0001', '0001')",
          "INSERT INTO Concelhos (Ilha, Codigo) VALUES ('0001', '0001')",
          "INSERT INTO movfor (tipo, Ilha) VALUES ('FT', '0001')"},
         {-1, 2, 1, 0}},
        {TabelasReferencia::concelhos(),
         {{"Codigo", "0002"}, {"Ilha", "0001"}},
         {"INSERT INTO movfor (tipo, Ilha, Concelho) VALUES ('FT', '0009', '0002')",
          "INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES ('0009', '0002', '0001')",
          "INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES ('0001', '0002', '0001')",
          "INSERT INTO movfor (tipo, Ilha, Concelho) VALUES ('FT', '0001', '0002')"},
         {-1, -1, -1, 1, 0}},
        {TabelasReferencia::freguesias(),
         {{"Codigo", "0003"}, {"Ilha", "0001"}, {"Concelho", "0002"}},
         {"INSERT INTO movfor (tipo, Ilha, Concelho, Freguesia) VALUES ('FT', '0001', '0001', '0003')",
          "INSERT INTO movfor (tipo, Ilha, Concelho, Freguesia) VALUES ('FT', '0002', '0002', '0003')",
          "INSERT INTO movfor (tipo, Ilha, Concelho, Freguesia) VALUES ('FT', '0001', '0002', '0003')"},
         {-1, -1, -1, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela.tabela.toStdString());
        RegrasTabela r = regras(c.tabela);
        // The place itself is never inserted: referencia works from the key values alone.
        QList<int> vistas{r.referencia(c.chave)};
        for (const QString& sql : c.linhas) {
            insere(sql);
            vistas << r.referencia(c.chave);
        }
        EXPECT_EQ(vistas, c.esperadas);
        // The next case uses the same codes in the same tables, so rows left here could be taken
        // for its references.
        insere("DELETE FROM movfor");
        insere("DELETE FROM Concelhos");
        insere("DELETE FROM Freguesias");
    }
}

} // namespace
