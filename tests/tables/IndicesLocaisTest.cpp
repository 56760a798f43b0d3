/*
 * Checks that the indexes on islands, municipalities and parishes refuse a code repeated under the
 * same parents, and that an upgrade adds them to a file that lacks them. The fixture makes a year
 * database for each test; ficheiroAntigo then drops the indexes and leaves two rows in each table,
 * so it has to run before ActualizacaoEsquema::actualiza. An upgrade that meets repeated rows
 * keeps them and returns the indexes it left out instead of failing.
 */
#include "BaseTeste.h"

#include "core/ActualizacaoEsquema.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/Sql.h"

namespace {

using Sql::executa;

const char* const Indices[] = {"Ilhas_C", "Concelhos_I_C", "Freguesias_I_C_F"};

class IndicesLocais : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
    }
    // A file of a release without the indexes, each table with two rows
    // under the same code: repeated (same parents) or not.
    void ficheiroAntigo(bool repetidos)
    {
        // The indexes go first: with them in place the repeated rows below would be refused.
        for (const char* i : Indices)
            administra(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i)));
        // With false, municipality 0001 is stored under islands 0001 and 0002, which is no
        // repetition because the parent is part of the key; with true both rows are 0001/0001. An
        // island has no parent, so its own code must differ instead.
        const QString outra = repetidos ? "0001" : "0002";
        executa(*db, "INSERT INTO Ilhas (Codigo) VALUES ('0001'), (?)", {repetidos ? "0001" : "0002"});
        executa(*db, "INSERT INTO Concelhos (Ilha, Codigo) VALUES ('0001', '0001'), (?, '0001')", {outra});
        executa(*db, "INSERT INTO Freguesias (Ilha, Concelho, Codigo) VALUES ('0001', '0001', '0001'), "
                     "('0001', ?, '0001')",
                {outra});
    }
    // Two rows in each of three tables make the 6 the tests expect, so a row lost in an upgrade
    // shows.
    int linhas() { return int(Sql::inteiro(Sql::valor(*db, "SELECT (SELECT count(*) FROM Ilhas) + "
                                                         "(SELECT count(*) FROM Concelhos) + "
                                                         "(SELECT count(*) FROM Freguesias)"))); }
    QSqlDatabase* db = nullptr;
};

TEST_F(IndicesLocais, FicheiroNovoRecusaCodigoRepetidoNoMesmoPai)
{
    const QStringList indices = Esquema::indices(*db);
    for (const char* i : Indices)
        EXPECT_TRUE(indices.contains(QLatin1String(i), Qt::CaseInsensitive)) << i;
    executa(*db, "INSERT INTO Concelhos (Ilha, Codigo) VALUES ('0001', '0001'), ('0002', '0001')");
    try {
        executa(*db, "INSERT INTO Concelhos (Ilha, Codigo) VALUES ('0001', '0001')");
        ADD_FAILURE() << "repeated municipality stored";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
}

TEST_F(IndicesLocais, ActualizacaoCriaOsIndicesSemRepetidos)
{
    ficheiroAntigo(false);
    EXPECT_TRUE(ActualizacaoEsquema::actualiza(administrador()).empty());
    const QStringList indices = Esquema::indices(*db);
    for (const char* i : Indices)
        EXPECT_TRUE(indices.contains(QLatin1String(i), Qt::CaseInsensitive)) << i;
    EXPECT_EQ(linhas(), 6);
}

TEST_F(IndicesLocais, ComRepetidosGuardaAsLinhasEDeixaOIndiceDeFora)
{
    ficheiroAntigo(true);
    // The second round shows that a failed index is reported again, not just on the first upgrade.
    for (int vez = 0; vez < 2; ++vez) {
        const ActualizacaoEsquema::IndicesNaoCriados falhas = ActualizacaoEsquema::actualiza(administrador());
        QStringList vistas;
        for (const auto& f : falhas)
            vistas << f.indice + " " + f.tabela + " " + f.coluna;
        EXPECT_EQ(vistas, (QStringList{"Ilhas_C Ilhas Codigo", "Concelhos_I_C Concelhos Ilha, Codigo",
                                       "Freguesias_I_C_F Freguesias Ilha, Concelho, Codigo"}));
    }
    EXPECT_EQ(linhas(), 6);
    const QStringList indices = Esquema::indices(*db);
    for (const char* i : Indices)
        EXPECT_FALSE(indices.contains(QLatin1String(i), Qt::CaseInsensitive)) << i;
    // The index of a table put right is made on the next upgrade.
    executa(*db, "DELETE FROM Concelhos WHERE NumRegisto = (SELECT max(NumRegisto) FROM Concelhos)");
    // Concelhos has one row left, so its index is made and the two others are still reported.
    EXPECT_EQ(ActualizacaoEsquema::actualiza(administrador()).size(), 2u);
    EXPECT_TRUE(Esquema::indices(*db).contains("Concelhos_I_C", Qt::CaseInsensitive));
}

} // namespace
