/*
 * Checks the steps behind sign-on: a typed code is brought to its stored form, the user is looked
 * up by it, the year's configuration is loaded into the Conf globals and the year's file name is
 * found in a folder. Each test starts from the BaseTeste fixture and, where it needs data, creates
 * a year database and fills the tables itself.
 */
#include "BaseTeste.h"

#include "core/EntradaUtilizador.h"
#include "core/MainMod.h"
#include "core/Password.h"
#include "core/Sql.h"

#include <QDir>
#include <QFile>

using namespace EntradaUtilizador;

class Entrada : public BaseTeste {};

TEST_F(Entrada, CodigoDigitado)
{
    // Blanks around the code go first, then zeros fill it on the left to two characters: " 1 "
    // becomes "01" and an empty text "00". Longer codes stay whole, and letters are padded like
    // digits.
    const std::pair<const char*, const char*> casos[] = {
        {"", "00"}, {"   ", "00"}, {"1", "01"}, {" 1 ", "01"}, {"12", "12"}, {"123", "123"}, {"a", "0a"}};
    for (const auto& [digitado, esperado] : casos)
        EXPECT_EQ(codigo(digitado), esperado) << digitado;
}

TEST_F(Entrada, ProcuraUtilizador)
{
    // Ana's password is stored encoded, yet procura must return it in plain form; Rui's NULL
    // columns are there to be read as empty texts.
    QSqlDatabase& db = criaBaseAno();
    Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos, BasePlano, activabase) "
                     "VALUES ('01', 'Ana', ?, 'T00:1;', '01.', '1'), ('02', 'Rui', NULL, NULL, NULL, NULL)",
                 {CodificaPassword("segredo")});
    // Code "00" is answered without a database, hence the null pointer.
    const auto vendedor = procura(nullptr, "00");
    ASSERT_TRUE(vendedor);
    EXPECT_EQ(vendedor->nome, "NALVO");
    EXPECT_EQ(vendedor->password, "quelbiarventa");

    const auto ana = procura(&db, "01");
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->nome, "Ana");
    EXPECT_EQ(ana->password, "segredo");
    EXPECT_EQ(ana->acessos, "T00:1;");
    EXPECT_EQ(ana->basePlano, "01.");
    EXPECT_EQ(ana->activaBase, "1");

    const auto rui = procura(&db, "02");
    ASSERT_TRUE(rui);
    EXPECT_EQ(rui->basePlano, "");
    // With a database open, an unknown code is an empty result, not an exception.
    EXPECT_FALSE(procura(&db, "07"));
    // A year file that could not be opened: the reason, not a missing user.
    try {
        // Without a database, a code other than "00" throws the error number handed in as the
        // third argument.
        procura(nullptr, "01", ErroBD::BaseDadosInvalida);
        FAIL() << "utilizador procurado sem base de dados";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::BaseDadosInvalida);
    }
}

TEST_F(Entrada, ConfiguraAusenteOuVaziaDaOsValoresPorOmissao)
{
    QSqlDatabase& db = criaBaseAno();
    auto verificaOmissao = [] {
        EXPECT_EQ(ConfTitulo, "Ainda não definido. Definir nas configurações");
        EXPECT_EQ(ConfControlo, "A");
        EXPECT_EQ(ConfDivideValor, Montante::deUnidades(1));
        EXPECT_EQ(ConfLinha, 1);
        EXPECT_FALSE(ConfAltDotIni || ConfExcedeDota || ConfCativos || ConfTransitCativo || ConfEliMovOrc);
    };
    // The Conf variables are globals that outlive a call, so they are set to other values first:
    // leConfigura has to write the defaults, not merely leave them alone.
    ConfEliMovOrc = true;
    ConfLinha = 9;
    leConfigura(db);
    verificaOmissao();

    Sql::executa(db, "INSERT INTO configura (titulo) VALUES (NULL)");
    ConfEliMovOrc = true;
    leConfigura(db);
    verificaOmissao();

    // Any nonzero flag counts as true, -1 as well as 1.
    Sql::executa(db, "UPDATE configura SET titulo = 'Câmara', controlo = 'M', DIVIDEVALOR = ?, linha = 3, "
                     "ALTDOTINI = 1, EXCEDEDOTA = -1, ELIMOVORC = 1, CATIVOS = 0, TRANSITCATIVO = 1",
                 {Montante::deUnidades(1000).paraBD()});
    leConfigura(db);
    EXPECT_EQ(ConfTitulo, "Câmara");
    EXPECT_EQ(ConfControlo, "M");
    EXPECT_EQ(ConfDivideValor, Montante::deUnidades(1000));
    EXPECT_EQ(ConfLinha, 3);
    EXPECT_TRUE(ConfAltDotIni && ConfExcedeDota && ConfEliMovOrc && ConfTransitCativo);
    EXPECT_FALSE(ConfCativos);
}

TEST_F(Entrada, NomeDaBaseDadosSemDistinguirMaiusculas)
{
    // The name comes back as it is written on disk, capitals included; with no file for the year,
    // the lower-case name is built from it.
    QFile(QDir(pasta()).filePath("PUBL2025.DB")).open(QIODevice::WriteOnly);
    EXPECT_EQ(nomeBaseDados(pasta(), "2025"), "PUBL2025.DB");
    EXPECT_EQ(nomeBaseDados(pasta(), "2024"), "publ2024.db");
}
