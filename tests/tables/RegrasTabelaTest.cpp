/*
 * Exercises the whole life of a row in the simple code tables through RegrasTabela, mainly with
 * bancos: create, list, load, change, look for references and delete. A change or deletion starts
 * from a row read earlier and goes through only if the stored row is still as it was read. A
 * second connection to the same database plays the other workstation that gets in between. Each
 * write goes together with its audit row, so the tests check both the table and History after a
 * success and after a refusal.
 */
#include "BaseTeste.h"

#include "core/ErroBD.h"
#include "core/ListaCodigos.h"
#include "core/NumeroSeguinte.h"
#include "core/RegistaHistory.h"
#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "tables/TabelasReferencia.h"

#include <QSqlQuery>

namespace {

// Fixture whose helpers banco and fornecedor write by plain SQL, past the rules. Rows placed that
// way leave no audit entry, so whatever historico returns comes from the calls under test.
class RegrasTabelaTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        sessao.codUtilizador = "03";
        sessao.nomeUtilizador = "RUI";
    }
    RegrasTabela bancos() { return RegrasTabela(*db, TabelasReferencia::bancos(), sessao); }
    void banco(const QString& codigo, const QString& descricao)
    {
        Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, ?)", {codigo, descricao});
    }
    // A column name cannot be a bound parameter, so it is put into the text; the two values are
    // bound.
    void fornecedor(const QString& codigo, const QString& coluna, const QString& valor)
    {
        Sql::executa(*db, QString("INSERT INTO fornecedor (CODIGO, %1) VALUES (?, ?)").arg(coluna), {codigo, valor});
    }
    // Each audit row as "Observa|Accao|utilizador".
    QStringList historico()
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, "SELECT Observa, Accao, utilizador FROM History ORDER BY rowid");
        while (q.next())
            r << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
        return r;
    }
    // Reads the stored text directly from the table, so that a check does not depend on the rules
    // it is testing.
    QString descricao(const QString& codigo)
    {
        return Sql::texto(Sql::valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {codigo}));
    }
    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};

// Gives the number of the ErroBD thrown by f, or 0 when none is thrown. Checks for a particular
// refusal compare the number; checks that any refusal will do compare with 0.
int numeroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e.numero();
    }
    return 0;
}

// The code is stored without its outer blanks but keeps its letter case: " bcp " becomes "bcp".
TEST_F(RegrasTabelaTeste, CriaComOCodigoAparadoEOSeuRegistoNoHistorico)
{
    RegrasTabela r = bancos();
    r.cria({{"CODIGO", " bcp "}, {"DESCRICAO", "Banco"}, {"OBSERVA1", "o1"}, {"OBSERVA2", ""}});
    r.cria({{"CODIGO", "AAA"}, {"DESCRICAO", "Primeiro"}});
    const QList<QSqlRecord> linhas = r.lista();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value("CODIGO").toString(), "AAA");
    // The list goes by code and not by order of creation: AAA was created second and comes first.
    // The audit log below keeps the order of creation.
    EXPECT_EQ(linhas[1].value("CODIGO").toString(), "bcp");
    EXPECT_EQ(linhas[1].value("OBSERVA1").toString(), "o1");
    EXPECT_EQ(historico(), (QStringList{"Criar Tab.Banco bcp|Criação|03", "Criar Tab.Banco AAA|Criação|03"}));
}

// Goes through the ways a write can fail, by duplicate key, by a value too long and by a failing
// audit row, and checks that the table still holds only the first bank, unchanged.
TEST_F(RegrasTabelaTeste, EscritaRecusadaNaoDeixaNemRegistoNemHistorico)
{
    banco("BCP", "Banco");
    RegrasTabela r = bancos();
    // The unique key compares codes without regard to letter case.
    EXPECT_EQ(numeroDe([&] { r.cria({{"CODIGO", "bcp"}, {"DESCRICAO", "outro"}}); }), ErroBD::ChaveDuplicada);
    EXPECT_EQ(numeroDe([&] { r.cria({{"CODIGO", "X"}, {"DESCRICAO", QString(51, 'd')}}); }),
              TamanhoCampo::ErroCampoPequeno);
    // Six characters are too many for the code, just as 51 are for the description above. Both are
    // refused with an error and not cut to fit.
    EXPECT_EQ(numeroDe([&] { r.cria({{"CODIGO", "123456"}}); }), TamanhoCampo::ErroCampoPequeno);
    // An audit row that cannot be written takes the change with it.
    administra("DROP TABLE History");
    // The insert itself is valid here and only the audit row fails, so the test asks for some
    // error number, not a given one. The count further down shows that Y was undone.
    EXPECT_NE(numeroDe([&] { r.cria({{"CODIGO", "Y"}, {"DESCRICAO", "y"}}); }), 0);
    auto carregado = r.carrega({{"CODIGO", "BCP"}});
    ASSERT_TRUE(carregado);
    EXPECT_NE(numeroDe([&] { r.altera(*carregado, {{"DESCRICAO", "mudado"}}); }), 0);
    EXPECT_NE(numeroDe([&] { r.elimina(r.carrega({{"CODIGO", "BCP"}})->registo()); }), 0);
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM bancos")), 1);
    EXPECT_EQ(descricao("BCP"), "Banco");
}

// altera tells apart two things that can happen after a row is read: a row changed meanwhile
// raises an error, while a row that is gone makes it return false.
TEST_F(RegrasTabelaTeste, AlteracaoSoDeUmRegistoAindaComoFoiLido)
{
    banco("B1", "Um");
    banco("B2", "Dois");
    RegrasTabela r = bancos();
    // The key is found in any letter case: "b1" loads the row stored as B1.
    auto b1 = r.carrega({{"CODIGO", "b1"}});
    auto b2 = r.carrega({{"CODIGO", "B2"}});
    ASSERT_TRUE(b1 && b2);

    // Another workstation saves B1 and deletes B2 after this one read them.
    Ligacao outroPosto(caminhoBase());
    Sql::executa(outroPosto.db(), "UPDATE bancos SET OBSERVA1 = 'deles' WHERE CODIGO = 'B1'");
    Sql::executa(outroPosto.db(), "DELETE FROM bancos WHERE CODIGO = 'B2'");

    // b1 still holds the values from before the other save, so the write is refused and their
    // OBSERVA1 survives.
    EXPECT_EQ(numeroDe([&] { r.altera(*b1, {{"DESCRICAO", "nosso"}}); }), ErroBD::FicheiroBloqueado);
    EXPECT_FALSE(r.altera(*b2, {{"DESCRICAO", "nosso"}}));
    EXPECT_EQ(descricao("B1"), "Um");
    EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT OBSERVA1 FROM bancos WHERE CODIGO = 'B1'")), "deles");
    EXPECT_TRUE(historico().isEmpty());

    // Read again, the change goes through; the code is never rewritten.
    b1 = r.carrega({{"CODIGO", "B1"}});
    // The row to change comes from what was loaded, so the zz given as CODIGO does not move it: B1
    // gets the new description. The audit text does take its code from the values given, hence
    // "zz" below.
    EXPECT_TRUE(r.altera(*b1, {{"CODIGO", "zz"}, {"DESCRICAO", "nosso"}, {"OBSERVA1", ""}}));
    EXPECT_EQ(descricao("B1"), "nosso");
    EXPECT_EQ(historico(), QStringList{"Alterar Tab.Banco zz|Alteração|03"});
}

// A supplier may name the code in another letter case, as "bCP" for "Bcp", and still hold the row
// back.
TEST_F(RegrasTabelaTeste, ReferenciasProcuradasEmQualquerCaixaDeLetra)
{
    struct Caso {
        DescricaoTabela tabela;
        QString coluna;
        QString codigo;
        QString nomeado;
    };
    const Caso casos[] = {
        {TabelasReferencia::bancos(), "BANCO", "Bcp", "bCP"},
        {TabelasReferencia::familias(), "FAMILIA", "001", "001"},
        {TabelasReferencia::situacoes(), "SITUACAO", "b", "B"},
    };
    // Gives every supplier its own code, since the rows of earlier cases stay in the table.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela.tabela.toStdString());
        RegrasTabela r(*db, c.tabela, sessao);
        r.cria({{"CODIGO", c.codigo}, {"DESCRICAO", "d"}});
        r.cria({{"CODIGO", "Z"}, {"DESCRICAO", "livre"}});
        fornecedor(QString::number(++n), c.coluna, c.nomeado);
        EXPECT_EQ(r.referencia({{"CODIGO", c.codigo}}), 0);
        EXPECT_EQ(r.referencia({{"CODIGO", "Z"}}), -1);
    }
}

// elimina looks for references again by itself, so an earlier -1 from referencia is no promise
// that the deletion will go through.
TEST_F(RegrasTabelaTeste, EliminacaoOlhaDeNovoParaOQueAEmpata)
{
    banco("B1", "Um");
    banco("B2", "Dois");
    RegrasTabela r = bancos();
    // Between the check and the confirmation a supplier came to name B1.
    EXPECT_EQ(r.referencia({{"CODIGO", "B1"}}), -1);
    fornecedor("00000001", "BANCO", "b1");
    const RegrasTabela::Eliminacao e1 = r.elimina(r.carrega({{"CODIGO", "B1"}})->registo());
    EXPECT_EQ(e1.resultado, RegrasTabela::Eliminacao::Referenciado);
    EXPECT_EQ(e1.referencia, 0);

    // The same record is used for both deletions: the first removes the row, and the second finds
    // nothing and answers Desaparecido instead of raising an error. Only the first is logged.
    const QSqlRecord b2 = r.carrega({{"CODIGO", "B2"}})->registo();
    EXPECT_EQ(r.elimina(b2).resultado, RegrasTabela::Eliminacao::Eliminado);
    EXPECT_EQ(r.elimina(b2).resultado, RegrasTabela::Eliminacao::Desaparecido);
    EXPECT_EQ(Sql::inteiro(Sql::valor(*db, "SELECT count(*) FROM bancos")), 1);
    EXPECT_EQ(historico(), QStringList{"Elim.Tab.Banco B2|Eliminação|03"});
}

// The row to delete is compared with the one that was listed. After another workstation's change
// it is refused, and a newly listed copy is then accepted.
TEST_F(RegrasTabelaTeste, EliminacaoSoDoQueFoiListado)
{
    banco("B1", "Um");
    RegrasTabela r = bancos();
    const QSqlRecord listada = r.lista().first();
    // Another workstation saves a change to it after this one listed it.
    Ligacao outroPosto(caminhoBase());
    Sql::executa(outroPosto.db(), "UPDATE bancos SET DESCRICAO = 'deles' WHERE CODIGO = 'B1'");
    EXPECT_EQ(numeroDe([&] { r.elimina(listada); }), ErroBD::FicheiroBloqueado);
    EXPECT_EQ(descricao("B1"), "deles");
    EXPECT_TRUE(historico().isEmpty());
    EXPECT_EQ(r.elimina(r.lista().first()).resultado, RegrasTabela::Eliminacao::Eliminado);
}

// When a table of references cannot be read, the answer is an error and not -1. Taking it for "no
// references" would let a bank still in use be deleted.
TEST_F(RegrasTabelaTeste, ReferenciaQueNaoSeLeRecusaAEliminacao)
{
    banco("B1", "Um");
    administra("DROP TABLE fornecedor");
    RegrasTabela r = bancos();
    EXPECT_EQ(numeroDe([&] { r.referencia({{"CODIGO", "B1"}}); }), ErroBD::BaseDesactualizada);
    EXPECT_EQ(numeroDe([&] { r.elimina(r.carrega({{"CODIGO", "B1"}})->registo()); }), ErroBD::BaseDesactualizada);
    EXPECT_EQ(descricao("B1"), "Um");
    EXPECT_TRUE(historico().isEmpty());
}

// Names joined into statements are plain identifiers or the call is refused
// before anything is read: a description, a key, the next-number rule and
// the code list.
TEST_F(RegrasTabelaTeste, NomesQueNaoSaoIdentificadoresRecusados)
{
    // Ends one statement and begins another, so if it were run as SQL the bank inserted below
    // would be lost.
    const QString mau = "bancos; DELETE FROM bancos";
    auto comTabela = [&](const QString& t) {
        DescricaoTabela d = TabelasReferencia::bancos();
        d.tabela = t;
        return d;
    };
    // Here the table name is good and only the column of an added reference is bad, which shows
    // that the references of a description are checked as well.
    auto comReferencia = [&] {
        DescricaoTabela d = TabelasReferencia::bancos();
        d.referencias << DescricaoTabela::referencia("fornecedor", "banco OR 1=1");
        return d;
    };
    const std::function<void()> chamadas[] = {
        [&] { RegrasTabela(*db, comTabela(mau), sessao); },
        [&] { RegrasTabela(*db, comReferencia(), sessao); },
        [&] { bancos().lista({{"CODIGO = CODIGO OR 1", 1}}); },
        [&] { numeroSeguinte(*db, mau, "CODIGO"); },
        [&] { numeroSeguinte(*db, "bancos", "CODIGO", {{"x)--", 1}}); },
        [&] { listaCodigos(*db, mau); },
    };
    banco("1", "Um");
    // The index is printed on failure because the calls have no names of their own.
    for (std::size_t i = 0; i < std::size(chamadas); ++i)
        EXPECT_EQ(numeroDe(chamadas[i]), ErroBD::ChamadaInvalida) << i;
    EXPECT_EQ(descricao("1"), "Um");
    // The same helper with a plain name is accepted, so the refusals above come from the name and
    // not from the way the description is built.
    EXPECT_EQ(numeroDe([&] { RegrasTabela(*db, comTabela("bancos"), sessao); }), 0);
}

// Codes made only of digits are brought to three places: "5" gives "005", and "0000012" loses its
// extra zeros and gives "012". Blanks around digits are dropped, as in " 7"; text with any other
// character, and blank text, comes back as it was.
TEST(CodigoFamilia, PreenchidoComZerosQuandoSoTemAlgarismos)
{
    const std::pair<QString, QString> casos[] = {
        {"5", "005"},  {"42", "042"}, {"123", "123"}, {"0", "000"}, {"00", "000"}, {"007", "007"},
        {"", ""},      {"   ", "   "}, {" 7", "007"}, {"a1", "a1"}, {"1a", "1a"}, {"-1", "-1"},
        {"1,5", "1,5"}, {"0000012", "012"},
    };
    for (const auto& [escrito, mostrado] : casos)
        EXPECT_EQ(TabelasReferencia::preencheCodigoFamilia(escrito), mostrado) << escrito.toStdString();
}

} // namespace
