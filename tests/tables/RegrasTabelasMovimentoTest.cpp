/*
 * Covers the tables that movements draw on: exchange rates, movement types and cost centres
 * through RegrasTabela, and VAT rates through the functions of TaxasIva. The first group is keyed
 * by a typed code, keeps an audit log and cannot lose a row that others name. VAT rates have no
 * code: they are told apart by row id, may repeat and are not audited. Amounts are stored as whole
 * numbers of ten-thousandths, so 23 is kept as 230000. Small tests without a database check the
 * text rules for codes and rates.
 */
#include "BaseTeste.h"
#include "FalhaForcada.h"

#include "core/ErroBD.h"
#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "tables/TabelasReferencia.h"
#include "tables/TaxasIva.h"

#include <QSqlQuery>

#include <functional>

namespace {

// Fixture with a new year database and the session user for each test; insere and valor go
// straight to SQL, so they neither apply the rules nor write to History.
class RegrasMovimento : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        sessao.codUtilizador = "03";
        sessao.nomeUtilizador = "RUI";
    }
    void insere(const QString& sql, const QVariantList& valores = {}) { Sql::executa(*db, sql, valores); }
    QString valor(const QString& sql, const QVariantList& valores = {})
    {
        return Sql::texto(Sql::valor(*db, sql, valores));
    }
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

// Returns the number of the ErroBD that f throws, or 0 if it throws none, so that refusals can be
// compared by number.
int numeroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e.numero();
    }
    return 0;
}

// OR and RE are reserved in any letter case and with blanks around them, so " re" counts too. The
// match is on the whole code: "O" and "ER" are free.
TEST(TiposMovimento, OsCodigosDoSistemaSaoReservadosEmQualquerCaixa)
{
    const std::pair<QString, bool> casos[] = {
        {"OR", true}, {"RE", true},  {"or", true},  {"rE", true}, {"Or", true}, {" re", true},
        {"O", false}, {"R", false},  {"ER", false}, {"RO", false}, {"", false}, {"AB", false},
    };
    for (const auto& [codigo, reservado] : casos)
        EXPECT_EQ(TabelasReferencia::tipoMovReservado(codigo), reservado) << codigo.toStdString();
}

// Only the letters change, accented ones included. Blanks are kept, so " x " becomes " X " and is
// not trimmed at this point.
TEST(CentrosCusto, OCodigoDeixadoFicaEmMaiusculas)
{
    const std::pair<QString, QString> casos[] = {
        {"ab1", "AB1"}, {"Ab 1", "AB 1"}, {" x ", " X "}, {"AB1", "AB1"}, {"ção", "ÇÃO"}, {"", ""}, {"   ", "   "},
    };
    for (const auto& [escrito, mostrado] : casos)
        EXPECT_EQ(TabelasReferencia::maiusculasCentroCusto(escrito), mostrado) << escrito.toStdString();
}

// What each table stores and writes to the audit log, from the code typed.
TEST_F(RegrasMovimento, CodigoGravadoETextosDoHistorico)
{
    struct Caso {
        DescricaoTabela tabela;
        QString escrito;
        // The code as the table keeps it: exchange codes stay as typed, while movement types and
        // cost centres go to capitals.
        QString gravado;
        QStringList historico;
    };
    // The creation text has the code as typed and the later texts have it as stored. For a
    // movement type typed "ab" the log reads ab, then AB for the change and the deletion.
    const Caso casos[] = {
        {TabelasReferencia::cambios(), "usd", "usd",
         {"Criar Tab.Cambios usd|Criação", "Alterar Tab.Cambios usd|Alteração", "Elim.Tab.Cambios usd|Eliminação"}},
        {TabelasReferencia::tiposMov(), "ab", "AB",
         {"Criar Tab.Tipos Mov. ab|Criação", "Alterar Tab.Tipos Mov. AB|Alteração",
          "Elim.Tab.Tipos Mov. AB|Eliminação"}},
        {TabelasReferencia::centrosCusto(), "ab1", "AB1",
         {"Criar Centro Custo ab1|Criação", "Alterar Centro Custo AB1|Alteração", "Elim.Centro CustoAB1|Eliminação"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela.tabela.toStdString());
        // The log is shared by the cases, so it is emptied to leave only the three entries of this
        // one.
        administra("DELETE FROM History");
        RegrasTabela r(*db, c.tabela, sessao);
        r.cria({{"CODIGO", c.escrito}, {"DESCRICAO", "d"}});
        const QList<QSqlRecord> linhas = r.lista();
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].value("CODIGO").toString(), c.gravado);
        // The key is built from the listed row, so it carries the stored code and not the typed
        // one.
        auto lido = r.carrega(r.chave(linhas[0]));
        ASSERT_TRUE(lido);
        EXPECT_TRUE(r.altera(*lido, {{"CODIGO", c.gravado}, {"DESCRICAO", "e"}}));
        // The row is listed again because the change has just altered it; a deletion from the copy
        // in linhas would no longer match what is stored.
        EXPECT_EQ(r.elimina(r.lista().first()).resultado, RegrasTabela::Eliminacao::Eliminado);
        EXPECT_EQ(historico(), c.historico);
    }
}

// The rate passes to the database through paraBD and comes back through Sql::montante without
// loss: raw 12346 stands for 1.2346.
TEST_F(RegrasMovimento, TaxaDeCambioGuardadaComoMontante)
{
    RegrasTabela r(*db, TabelasReferencia::cambios(), sessao);
    r.cria({{"CODIGO", "USD"}, {"DESCRICAO", "Dólar"}, {"VALOR", Montante::deBruto(12346).paraBD()}});
    const QVariant taxa = Sql::valor(*db, "SELECT VALOR FROM cambios");
    EXPECT_EQ(Sql::montante(taxa), Montante::deBruto(12346)); // an integer: anything else is refused
}

// Each table that names a row holds it back, in any letter case; cost
// centres are also found with the blanks that budget rows pad them with.
TEST_F(RegrasMovimento, ReferenciasQueImpedemAEliminacao)
{
    struct Caso {
        DescricaoTabela tabela;
        QString codigo;
        QString referencia; // INSERT with the code as its one parameter
        // Place of the referring table in the description's list of references, which referencia
        // returns.
        int posicao;
    };
    // Cost centres have five places to look in, from movplano at 0 to ligacao at 4. Stored values
    // such as "AB1  " and "ab1" must still match AB1.
    const Caso casos[] = {
        {TabelasReferencia::cambios(), "USD", "INSERT INTO fornecedor (CODIGO, CAMBIO) VALUES ('1', ?)", 0},
        {TabelasReferencia::tiposMov(), "FT", "INSERT INTO movfor (tipo) VALUES (?)", 0},
        {TabelasReferencia::centrosCusto(), "AB1", "INSERT INTO movplano (centrocusto) VALUES (? || '  ')", 0},
        {TabelasReferencia::centrosCusto(), "AB1", "INSERT INTO movplano (centrocusto) VALUES (?)", 0},
        {TabelasReferencia::centrosCusto(), "AB1", "INSERT INTO movfor (centrocusto) VALUES (lower(?))", 1},
        {TabelasReferencia::centrosCusto(), "AB1", "INSERT INTO fornecedor (CODIGO, CCUSTO) VALUES ('1', ?)", 2},
        {TabelasReferencia::centrosCusto(), "AB1", "INSERT INTO movfolha (centrocusto) VALUES (? || ' ')", 3},
        {TabelasReferencia::centrosCusto(), "AB1", "INSERT INTO ligacao (centrocusto) VALUES (?)", 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencia.toStdString());
        // referencia stops at the first table that holds the code, so a row left in movplano would
        // answer 0 and hide the later positions that the following cases expect.
        for (const char* t : {"fornecedor", "movfor", "movplano", "movfolha", "ligacao", "History"})
            administra(QString("DELETE FROM %1").arg(t));
        insere(QString("DELETE FROM %1").arg(c.tabela.tabela));
        RegrasTabela r(*db, c.tabela, sessao);
        r.cria({{"CODIGO", c.codigo}, {"DESCRICAO", "usado"}});
        // A second row that nothing names shows that the answer depends on the code, not just on
        // the referring table having rows.
        r.cria({{"CODIGO", "ZZ"}, {"DESCRICAO", "livre"}});
        insere(c.referencia, {c.codigo});
        const QVariantMap chave{{"CODIGO", c.codigo}};
        EXPECT_EQ(r.referencia(chave), c.posicao);
        EXPECT_EQ(r.referencia({{"CODIGO", "ZZ"}}), -1);
        // A code that only begins the same is not the same code.
        EXPECT_EQ(r.referencia({{"CODIGO", c.codigo.chopped(1)}}), -1);
        // The deletion repeats the search and reports the reference as a result, not as an error.
        // Both rows stay and nothing is added to the log.
        EXPECT_EQ(r.elimina(r.carrega(chave)->registo()).resultado, RegrasTabela::Eliminacao::Referenciado);
        EXPECT_EQ(valor(QString("SELECT count(*) FROM %1").arg(c.tabela.tabela)), "2");
        EXPECT_EQ(historico().size(), 2); // the two creations only
    }
}

// Checks both directions. Writing drops needless zeros, so raw 55000 shows as "5,5", and a missing
// rate shows as empty text.
TEST(TaxasIvaTexto, NumeroComOSeparadorDecimalRegional)
{
    const std::pair<std::optional<Montante>, QString> mostrados[] = {
        {Montante::deUnidades(23), "23"},        {Montante::deBruto(55000), "5,5"},
        {Montante::deBruto(-12345), "-1,2345"},   {Montante::deBruto(1), "0,0001"},
        {std::nullopt, ""},
    };
    for (const auto& [taxa, texto] : mostrados)
        EXPECT_EQ(TaxasIva::texto(taxa, ","), texto);

    struct Lido {
        QString texto;
        // False when the text is not a number. A blank text is accepted and gives no rate, so it
        // has true here together with an empty taxa.
        bool numero;
        std::optional<Montante> taxa;
    };
    // Either a comma or a point may mark the decimals, but not both in one text. A fifth decimal
    // is rounded, so "1,23456" gives raw 12346, and a number too large to hold is refused.
    const Lido lidos[] = {
        {"23", true, Montante::deUnidades(23)},     {"5,5", true, Montante::deBruto(55000)},
        {"5.5", true, Montante::deBruto(55000)},     {" 16 ", true, Montante::deUnidades(16)},
        {"-4", true, Montante::deUnidades(-4)},      {"150", true, Montante::deUnidades(150)},
        {"1,23456", true, Montante::deBruto(12346)}, {"", true, std::nullopt},
        {"  ", true, std::nullopt},                  {"abc", false, std::nullopt},
        {"1,2.3", false, std::nullopt},              {"1.000,5", false, std::nullopt},
        {"99999999999999999999", false, std::nullopt},
    };
    for (const Lido& l : lidos) {
        SCOPED_TRACE(l.texto.toStdString());
        const auto r = TaxasIva::le(l.texto, ",");
        // le returns an optional within an optional: the outer one says whether the text could be
        // read, the inner one whether it holds a rate. The assert stops here on a mismatch, before
        // *r is used.
        ASSERT_EQ(r.has_value(), l.numero);
        if (r) {
            EXPECT_EQ(*r, l.taxa);
        }
    }
}

// The ids returned by cria identify the rows, since the rate 23 is entered twice and its value
// cannot tell them apart.
TEST_F(RegrasMovimento, TaxasIvaPelaOrdemEmQueEntraram)
{
    const qint64 a = TaxasIva::cria(*db, Montante::deUnidades(23));
    const qint64 b = TaxasIva::cria(*db, Montante::deUnidades(5));
    const qint64 c = TaxasIva::cria(*db, Montante::deUnidades(23)); // repeated: accepted
    QList<TaxasIva::Taxa> taxas = TaxasIva::lista(*db);
    ASSERT_EQ(taxas.size(), 3);
    EXPECT_EQ(taxas[0].id, a);
    EXPECT_EQ(taxas[1].taxa, Montante::deUnidades(5));
    EXPECT_EQ(taxas[2].id, c);
    EXPECT_EQ(linhasJuntas(*db, "SELECT Taxa FROM Tabiva ORDER BY rowid", " "), "230000 50000 230000");

    // A change writes over what was read, and only over that.
    EXPECT_TRUE(TaxasIva::altera(*db, taxas[1], Montante::deBruto(60000)));
    EXPECT_EQ(numeroDe([&] { TaxasIva::altera(*db, taxas[1], Montante::deUnidades(7)); }), ErroBD::FicheiroBloqueado);
    EXPECT_EQ(valor("SELECT Taxa FROM Tabiva WHERE rowid = ?", {b}), "60000");
    // An empty rate can be stored over a real one and is read back as empty, not as zero.
    EXPECT_TRUE(TaxasIva::altera(*db, taxas[0], std::nullopt));
    EXPECT_TRUE(TaxasIva::lista(*db)[0].taxa == std::nullopt);

    // Deleting one of two equal rates leaves the other; nothing is audited.
    EXPECT_TRUE(TaxasIva::elimina(*db, taxas[2]));
    // The row is already gone, so the answer is false. A row that is still there but was changed
    // raises an error instead, as the next check shows.
    EXPECT_FALSE(TaxasIva::elimina(*db, taxas[2]));
    // Changed since it was read, it stays.
    EXPECT_EQ(numeroDe([&] { TaxasIva::elimina(*db, taxas[1]); }), ErroBD::FicheiroBloqueado);
    // A change to a deleted row also answers false and does not put the row back: only the first
    // two remain.
    EXPECT_FALSE(TaxasIva::altera(*db, taxas[2], Montante::deUnidades(1)));
    EXPECT_EQ(TaxasIva::lista(*db).size(), 2);
    EXPECT_TRUE(historico().isEmpty());
}

} // namespace
