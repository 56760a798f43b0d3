/*
 * Writes raw rows into a year database and checks what the LeituraTabelas readers make of them:
 * the order of the records, how NULL columns come out, and the words given for a sign or a flag.
 * insere() and the readers share one connection, db, which is set before the test body runs. Rows
 * mostly go in out of order, so the expected lists tell sorted results from stored order.
 */
#include "BaseTeste.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "tables/LeituraTabelas.h"

namespace {

using namespace LeituraTabelas;

// db is a plain pointer to the database that criaBaseAno() hands out by reference, so the fixture
// does not delete it.
class LeituraTabelasTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
    }
    void insere(const QString& sql, const QVariantList& valores) { Sql::executa(*db, sql, valores); }
    QSqlDatabase* db = nullptr;
};

// Keeps order and duplicates, so one comparison with a list checks the sequence and the number of
// records together.
QStringList codigos(const auto& registos)
{
    QStringList r;
    for (const auto& reg : registos)
        r << reg.codigo;
    return r;
}

TEST_F(LeituraTabelasTeste, PostaisPelaOrdemGuardadaOsOutrosPeloCodigoENulosVazios)
{
    // Sorted, "1000-001" would come first, so the expected list can only be met in stored order.
    for (const char* c : {"9500-100", "1000-001", "4700-300"})
        insere("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES (?, NULL)", {c});
    for (const char* c : {"b2", "A1", "a3"}) {
        insere("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1, OBSERVA2) VALUES (?, NULL, NULL, 'o2')", {c});
        insere("INSERT INTO familias (CODIGO, DESCRICAO) VALUES (?, NULL)", {c});
        insere("INSERT INTO centrocusto (CODIGO, DESCRICAO, OBSERVA) VALUES (?, 'd', NULL)", {c});
    }
    // This pair shows that letter case is ignored: in ASCII "Z" (90) comes before "a" (97), yet
    // "a" is expected first. The codes "A1", "a3", "b2" would come out the same either way.
    insere("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES (?, ?, ?, ?)", {"Z", "z", 1, "não"});
    insere("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES (?, NULL, NULL, NULL)", {"a"});
    const QStringList porCodigo {"A1", "a3", "b2"}; // letter case aside

    const auto postais = codigosPostais(*db);
    EXPECT_EQ(codigos(postais), (QStringList {"9500-100", "1000-001", "4700-300"}));
    // Qt compares a null QString equal to "", so this asks for no text, not for a non-null string.
    EXPECT_EQ(postais[0].descricao, "");
    const auto b = bancos(*db);
    EXPECT_EQ(codigos(b), porCodigo);
    EXPECT_EQ(b[0].descricao, "");
    EXPECT_EQ(b[0].observa1, "");
    EXPECT_EQ(b[0].observa2, "o2");
    EXPECT_EQ(codigos(familias(*db)), porCodigo);
    EXPECT_EQ(codigos(centrosCusto(*db)), porCodigo);
    const auto s = situacoes(*db);
    // ASSERT, because s[0] and s[1] are read next and a shorter result would be indexed past its
    // end.
    ASSERT_EQ(codigos(s), (QStringList {"a", "Z"}));
    // A NULL flag reads as not blocked.
    EXPECT_FALSE(s[0].bloqueado);
    EXPECT_EQ(s[0].msgBloq, "");
    EXPECT_TRUE(s[1].bloqueado);
}

// The user's name arrives in descricao, as in the other tables, and a NULL name becomes "".
TEST_F(LeituraTabelasTeste, UtilizadoresSoCodigoENome)
{
    insere("INSERT INTO utilizadores (Codigo, Nome, Password, BasePlano, activabase, acessos) "
           "VALUES ('02', NULL, 'x', 'P', '1', 'SSS')",
           {});
    insere("INSERT INTO utilizadores (Codigo, Nome) VALUES ('01', 'ANA')", {});
    const auto u = utilizadores(*db);
    ASSERT_EQ(codigos(u), (QStringList {"01", "02"}));
    EXPECT_EQ(u[0].descricao, "ANA");
    EXPECT_EQ(u[1].descricao, "");
}

TEST_F(LeituraTabelasTeste, CambiosETiposDeMovimento)
{
    insere("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('USD', 'Dólar', ?)",
           {QVariant::fromValue(Montante::deBruto(15000))});
    insere("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', NULL, NULL)", {});
    const auto c = cambios(*db);
    ASSERT_EQ(codigos(c), (QStringList {"EUR", "USD"}));
    // A missing value stays distinct from zero: the listing prints "0,0000" for a stored 0 and
    // nothing for a NULL.
    EXPECT_FALSE(c[0].valor.has_value());
    // An empty optional equals no amount, so this fails on a missing value as well.
    EXPECT_EQ(c[1].valor, Montante::deBruto(15000));

    insere("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', ' +')", {});
    EXPECT_EQ(tiposMov(*db).at(0).afectafor, " +"); // as stored

    // Of these, only the exact one-character signs have a word; a space on either side or a
    // doubled sign gives "".
    const std::pair<QString, QString> sinais[] = {{"+", "Soma"}, {"-", "Subtrai"}, {"", ""},  {" +", ""},
                                                  {"+ ", ""},    {"S", ""},        {"--", ""}};
    for (const auto& [sinal, palavra] : sinais)
        EXPECT_EQ(palavraSinal(sinal), palavra) << sinal.toStdString();
    EXPECT_EQ(palavraBloqueado(true), "Sim");
    EXPECT_EQ(palavraBloqueado(false), "Não");
}

// The names of the groups come with the rows: the first stored row of a code
// gives it, a code without a row gives "", and a municipality is found by
// both of its codes.
TEST_F(LeituraTabelasTeste, ConcelhosEFreguesiasTrazemOsNomesDosGrupos)
{
    // A file whose repeated island codes kept the upgrade from making the
    // islands' unique index.
    administra("DROP INDEX Ilhas_C");
    insere("INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'Santa Maria'), ('0002', 'São Miguel'), "
           "('0002', 'repetida'), ('0003', NULL)",
           {});
    // The four municipalities share the code 0001, so only the island code can tell their names
    // apart.
    insere("INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0002', '0001', 'Ponta Delgada'), "
           "('0001', '0001', 'Vila do Porto'), ('0009', '0001', 'Sem ilha'), (NULL, '0001', 'Nula')",
           {});
    insere("INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) VALUES "
           "('0002', '0001', '0002', 'Fajã'), ('0001', '0001', '0001', 'Almagreira'), "
           "('0002', '0001', '0001', NULL), ('0002', '0007', '0001', 'Órfã'), (NULL, NULL, '0001', 'Solta')",
           {});

    const auto c = concelhos(*db);
    ASSERT_EQ(c.size(), 4u);
    // The NULL island reads as "" and sorts first; 0009 has no row in Ilhas, so its name is empty.
    const std::vector<std::pair<QString, QString>> ilhasConcelhos {
        {"", ""}, {"0001", "Santa Maria"}, {"0002", "São Miguel"}, {"0009", ""}};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].ilha, ilhasConcelhos[i].first);
        EXPECT_EQ(c[i].nomeIlha, ilhasConcelhos[i].second);
    }

    const auto f = freguesias(*db);
    ASSERT_EQ(f.size(), 5u);
    struct Esperada {
        const char *ilha, *nomeIlha, *concelho, *nomeConcelho, *codigo, *descricao;
    };
    // Ordered by island, then municipality, then parish: 0002/0001/0001 precedes 0002/0001/0002
    // although it was stored later. Municipality 0007 has no row, which empties its own name but
    // not the island's.
    const Esperada esperadas[] = {
        {"", "", "", "", "0001", "Solta"},
        {"0001", "Santa Maria", "0001", "Vila do Porto", "0001", "Almagreira"},
        {"0002", "São Miguel", "0001", "Ponta Delgada", "0001", ""},
        {"0002", "São Miguel", "0001", "Ponta Delgada", "0002", "Fajã"},
        {"0002", "São Miguel", "0007", "", "0001", "Órfã"},
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        SCOPED_TRACE(i);
        const Esperada& e = esperadas[i];
        EXPECT_EQ(f[i].ilha, e.ilha);
        EXPECT_EQ(f[i].nomeIlha, e.nomeIlha);
        EXPECT_EQ(f[i].concelho, e.concelho);
        EXPECT_EQ(f[i].nomeConcelho, e.nomeConcelho);
        EXPECT_EQ(f[i].codigo, e.codigo);
        EXPECT_EQ(f[i].descricao, e.descricao);
    }
    // The repeated code stays twice in the list of islands; only the lookup of a name settles on
    // one row.
    EXPECT_EQ(codigos(ilhas(*db)), (QStringList {"0001", "0002", "0002", "0003"}));
}

// An unreadable table throws instead of returning an empty list, so a caller can tell it from a
// table without rows.
TEST_F(LeituraTabelasTeste, TabelaQueNaoSeLeEErro)
{
    administra("DROP TABLE bancos");
    EXPECT_THROW(bancos(*db), ErroBD);
}

} // namespace
