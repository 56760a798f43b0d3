/*
 * Exercises the user records against a real database: numbering, creation, change and deletion,
 * who may do each, and the history line each leaves. A change starts from carrega, which gives the
 * row as it was read; deRegisto turns that into editable values, and altera or elimina gets the
 * read row back to compare with what is stored now. A row changed meanwhile raises
 * FicheiroBloqueado, a vanished one returns false, and neither writes anything. The tests
 * therefore check the table and History together after each refusal.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "core/Password.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Utilizadores.h"

#include <QDateTime>
#include <QSqlQuery>

#include <functional>

namespace {

// Writes the row directly, past Utilizadores::cria, so no permission is checked and no history
// line appears. Tests that expect an empty History rely on this.
void insere(QSqlDatabase& db, const QString& codigo, const QString& nome = "U")
{
    Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome) VALUES (?, ?)", {codigo, nome});
}

QStringList historia(QSqlDatabase& db)
{
    // In SQL a Null operand makes the whole concatenation Null, so a matching line also proves
    // that all four columns were filled.
    QSqlQuery q = Sql::executa(db, "SELECT utilizador || '|' || Nome || '|' || Observa || '|' || Accao "
                                   "FROM History ORDER BY record");
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

} // namespace

// RegistaHistory is given no operator and takes the user from the globals set here, while the
// Utilizadores functions receive one explicitly. Both name the same user, so history lines begin
// with "01|SUPERVISOR" by either way.
class UtilizadoresBD : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        CodUtilizador = "01";
        NomeUtilizador = "SUPERVISOR";
    }
    const Utilizadores::Operador gestor{"01", "SUPERVISOR"};
};

TEST_F(UtilizadoresBD, ProximoCodigo)
{
    QSqlDatabase& db = criaBaseAno();
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "01");
    // Padded to two digits, "01" to "09", the form proximoCodigo itself hands out.
    for (int i = 1; i <= 9; ++i)
        insere(db, QString::number(i).rightJustified(2, u'0'));
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "10");
    insere(db, "99");
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "100");
    insere(db, "100");
    // The highest code is found by number, not by text: as text "99" sorts after "100", and "100"
    // would be handed out a second time.
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "101");
    // A code that is no number, or begins with one, counts for what it begins with.
    insere(db, "AB");
    insere(db, "150x");
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "151");
}

TEST_F(UtilizadoresBD, CriaAlteraEliminaComRegistoDeHistorico)
{
    QSqlDatabase& db = criaBaseAno();
    // In order: codigo, nome, password, basePlano, the 126 access digits, activaBase.
    Utilizadores::Utilizador u{"02", "Maria", "abc", "01.02", QString(126, u'1'), "1"};
    Utilizadores::cria(db, gestor, u);
    // The table holds the coded password; lista and deRegisto give it back in clear, as the checks
    // below expect.
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT Password FROM utilizadores WHERE Codigo = '02'")),
              CodificaPassword("abc"));
    const auto lista = Utilizadores::lista(db);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].password, "abc");
    EXPECT_EQ(lista[0].acessos.size(), 126);
    EXPECT_EQ(lista[0].activaBase, "1");

    const auto carregado = Utilizadores::carrega(db, "02");
    ASSERT_TRUE(carregado);
    EXPECT_EQ(Utilizadores::deRegisto(*carregado).password, "abc");
    u.nome = "outro"; // the name never changes
    // The trailing space has to survive coding, storage and reading back.
    u.password = "xyz ";
    u.basePlano = "";
    u.activaBase = "0";
    EXPECT_TRUE(Utilizadores::altera(db, gestor, *carregado, u));
    const auto depois = Utilizadores::lista(db);
    EXPECT_EQ(depois[0].nome, "Maria");
    EXPECT_EQ(depois[0].password, "xyz ");
    EXPECT_EQ(depois[0].activaBase, "0");

    // Listed before another station changed it, it stays.
    const auto listado = Utilizadores::carrega(db, "02");
    ASSERT_TRUE(listado);
    {
        // A second connection to the same database plays the other station. Its update goes in
        // after listado was read, so that copy is out of date when elimina compares it.
        Ligacao outroPosto(caminhoBase());
        Sql::executa(outroPosto.db(), "UPDATE utilizadores SET Password = 'deles' WHERE Codigo = '02'");
    }
    try {
        Utilizadores::elimina(db, gestor, *listado);
        ADD_FAILURE() << "eliminado";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_EQ(Utilizadores::lista(db).size(), 1);
    // The same deletion succeeds once the row is read afresh.
    EXPECT_TRUE(Utilizadores::elimina(db, gestor, *Utilizadores::carrega(db, "02")));
    EXPECT_TRUE(Utilizadores::lista(db).isEmpty());
    // Three lines only: the refused deletion left none. The name is logged in capitals, and as
    // stored, not as the "outro" passed to altera.
    EXPECT_EQ(historia(db), (QStringList{"01|SUPERVISOR|Criação Utilizador MARIA|Criação",
                                         "01|SUPERVISOR|Alteração Utilizador MARIA|Alteração",
                                         "01|SUPERVISOR|Eliminação Utilizador MARIA|Eliminação"}));
}

TEST_F(UtilizadoresBD, LinhaDesaparecidaNaoGravaNada)
{
    QSqlDatabase& db = criaBaseAno();
    insere(db, "05", "Ze");
    const auto carregado = Utilizadores::carrega(db, "05");
    ASSERT_TRUE(carregado);
    Sql::executa(db, "DELETE FROM utilizadores");
    EXPECT_FALSE(Utilizadores::carrega(db, "05"));
    // A missing row is reported by false, not by an exception as a changed row is. altera must not
    // insert it again, which the final count of 0 confirms.
    EXPECT_FALSE(Utilizadores::altera(db, gestor, *carregado, {"05", "Ze", "p", "", "", "0"}));
    EXPECT_FALSE(Utilizadores::elimina(db, gestor, *carregado));
    EXPECT_TRUE(historia(db).isEmpty());
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM utilizadores")), 0);
}

TEST_F(UtilizadoresBD, CodigoRepetidoFalhaSemDeixarHistorico)
{
    QSqlDatabase& db = criaBaseAno();
    insere(db, "03");
    try {
        Utilizadores::cria(db, gestor, {"03", "Novo", "p", "", "", "0"});
        FAIL() << "expected a duplicate key";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
    // The history line belongs to the same unit of work as the insert: when the key is refused, no
    // "Criação" may remain for a user who was never created.
    EXPECT_TRUE(historia(db).isEmpty());
}

TEST(Utilizadores, QuemPodeFazerOQue)
{
    using Utilizadores::Operador;
    struct Caso {
        Operador op;
        bool gestor;
    };
    // A manager is code "00" with the name NALVO, or anyone named SUPERVISOR once outer spaces are
    // trimmed, whatever the code. Case counts, so "supervisor" is refused.
    const Caso casos[] = {
        {{"00", "NALVO"}, true},        // the built-in vendor user
        {{"01", "SUPERVISOR"}, true},   {{"07", "  SUPERVISOR "}, true},
        {{"05", "NALVO"}, false},       // a stored user of the vendor's name
        {{"06", "supervisor"}, false},  {{"02", "ANA"}, false},
        {{"", ""}, false},
    };
    for (const Caso& c : casos) {
        const std::string nome = (c.op.codigo + "/" + c.op.nome).toStdString();
        EXPECT_EQ(Utilizadores::eGestor(c.op), c.gestor) << nome;
        EXPECT_EQ(Utilizadores::podeCriar(c.op), c.gestor) << nome;
        EXPECT_EQ(Utilizadores::podeEliminar(c.op), c.gestor) << nome;
        EXPECT_EQ(Utilizadores::podeMudarAcessos(c.op), c.gestor) << nome;
        // No operator in the table has code "03", so this asks about somebody else's row.
        EXPECT_EQ(Utilizadores::podeAlterar(c.op, "03"), c.gestor) << nome;
        // Everyone may change their own row, except an operator without a code, even though the
        // empty codes match.
        EXPECT_EQ(Utilizadores::podeAlterar(c.op, c.op.codigo), c.gestor || !c.op.codigo.isEmpty()) << nome;
    }
}

TEST_F(UtilizadoresBD, QuemNaoEGestorERecusadoPelaRegra)
{
    QSqlDatabase& db = criaBaseAno();
    const QString acessos = QString(126, u'0');
    for (const char* codigo : {"02", "03"}) {
        Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos, activabase) "
                         "VALUES (?, ?, ?, ?, '0')",
                     {codigo, QString("U") + codigo, CodificaPassword("p"), acessos});
    }
    // The name NALVO gives no rights here, because it counts only together with code "00".
    const Utilizadores::Operador ana{"02", "NALVO"};
    // Returns 0 when nothing was thrown, so a call that wrongly goes through fails the comparison
    // instead of passing unnoticed.
    auto numeroDoErro = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroBD& e) {
            return e.numero();
        }
        return 0;
    };
    const auto outro = Utilizadores::carrega(db, "03");
    const auto proprio = Utilizadores::carrega(db, "02");
    ASSERT_TRUE(outro && proprio);
    Utilizadores::Utilizador u = Utilizadores::deRegisto(*proprio);
    u.password = "nova";

    EXPECT_EQ(numeroDoErro([&] { Utilizadores::cria(db, ana, {"04", "X", "p", "", acessos, "0"}); }),
              ErroBD::PermissaoNegada);
    EXPECT_EQ(numeroDoErro([&] { Utilizadores::elimina(db, ana, *outro); }), ErroBD::PermissaoNegada);
    // Refused although the values are unchanged: it is the row's owner that matters, not the
    // extent of the change.
    EXPECT_EQ(numeroDoErro([&] {
                  Utilizadores::altera(db, ana, *outro, Utilizadores::deRegisto(*outro));
              }),
              ErroBD::PermissaoNegada);
    // Her own row, but with every access box ticked: the right to change oneself does not extend
    // to one's own rights.
    Utilizadores::Utilizador alargado = u;
    alargado.acessos = MenuAcessos::texto(MenuAcessos::caixasDe(QString(126, u'1')));
    EXPECT_EQ(numeroDoErro([&] { Utilizadores::altera(db, ana, *proprio, alargado); }), ErroBD::PermissaoNegada);
    EXPECT_TRUE(historia(db).isEmpty());
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM utilizadores")), 2);

    // His own password, with the rights he has, is his to change.
    EXPECT_TRUE(Utilizadores::altera(db, ana, *proprio, u));
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT Password FROM utilizadores WHERE Codigo = '02'")),
              CodificaPassword("nova"));
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT acessos FROM utilizadores WHERE Codigo = '02'")), acessos);
}

TEST_F(UtilizadoresBD, GravacaoDeOutroPostoNaoEDesfeita)
{
    QSqlDatabase& db = criaBaseAno();
    const QString todos = MenuAcessos::texto(MenuAcessos::caixasDe(QString(126, u'1')));
    const QString nenhum = MenuAcessos::texto({});
    Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos, activabase) "
                     "VALUES ('02', 'ANA', ?, ?, '0')",
                 {CodificaPassword("p"), todos});
    Ligacao outroPosto(caminhoBase());
    const Utilizadores::Operador ana{"02", "ANA"};

    // Ana opens her own row; meanwhile a manager elsewhere takes her rights.
    const auto daAna = Utilizadores::carrega(db, "02");
    // Both stations have to read before either saves; that is what leaves daAna out of date below.
    const auto doGestor = Utilizadores::carrega(outroPosto.db(), "02");
    ASSERT_TRUE(daAna && doGestor);
    Utilizadores::Utilizador retirado = Utilizadores::deRegisto(*doGestor);
    retirado.acessos = nenhum;
    ASSERT_TRUE(Utilizadores::altera(outroPosto.db(), gestor, *doGestor, retirado));

    // Her save of a new password would restore them: refused, nothing written.
    Utilizadores::Utilizador novaPassword = Utilizadores::deRegisto(*daAna);
    // The copy still carries the full rights read earlier, so writing it whole would undo the
    // manager's change.
    novaPassword.password = "nova";
    try {
        Utilizadores::altera(db, ana, *daAna, novaPassword);
        FAIL() << "expected the row to be locked";
    } catch (const ErroBD& e) {
        // The error is the lock, not PermissaoNegada: compared with the row she read, her rights
        // are not widened.
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT acessos FROM utilizadores")), nenhum);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT Password FROM utilizadores")), CodificaPassword("p"));
    // The one line is the manager's change.
    EXPECT_EQ(historia(db).size(), 1);

    // Loaded again, her change goes through and the rights stay taken.
    const auto outraVez = Utilizadores::carrega(db, "02");
    // The rights must come from the fresh row. Left as they were, they would exceed those now
    // stored, and the save would be refused as an attempt to widen them.
    novaPassword.acessos = Utilizadores::deRegisto(*outraVez).acessos;
    EXPECT_TRUE(Utilizadores::altera(db, ana, *outraVez, novaPassword));
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT acessos FROM utilizadores")), nenhum);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT Password FROM utilizadores")), CodificaPassword("nova"));
}

TEST_F(UtilizadoresBD, TextoMaiorQueOCampoRecusado)
{
    QSqlDatabase& db = criaBaseAno();
    // Twenty characters is the most that nome, password and basePlano take: this first user is
    // accepted, and one more character in any of the three is refused.
    const QString vinte(20, u'x');
    Utilizadores::cria(db, gestor, {"02", vinte, vinte, vinte, "", "0"});
    const auto carregado = Utilizadores::carrega(db, "02");
    ASSERT_TRUE(carregado);
    const Utilizadores::Utilizador base = Utilizadores::deRegisto(*carregado);
    for (int campo = 0; campo < 3; ++campo) {
        Utilizadores::Utilizador u = base;
        // A free code, so that the failure cannot come from a duplicate key.
        u.codigo = "03";
        QString& texto = campo == 0 ? u.nome : campo == 1 ? u.password : u.basePlano;
        texto = vinte + "y";
        // The inner handler checks the error number, then rethrows so that EXPECT_THROW still sees
        // the exception.
        EXPECT_THROW(
            try { Utilizadores::cria(db, gestor, u); } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), TamanhoCampo::ErroCampoPequeno);
                throw;
            },
            ErroBD)
            << campo;
        // The name is left out because altera never writes it. The code goes back to "02" to match
        // the loaded row.
        if (campo > 0) {
            u.codigo = "02";
            EXPECT_THROW(Utilizadores::altera(db, gestor, *carregado, u), ErroBD) << campo;
        }
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM utilizadores")), 1);
    EXPECT_EQ(historia(db).size(), 1);
}

TEST_F(UtilizadoresBD, RegistaHistory)
{
    QSqlDatabase& db = criaBaseAno();
    // The text is cut to 100 characters instead of being refused, and action "v" is stored as "Ver
    // Hist.".
    RegistaHistory(db, QString(150, u'x'), "v");
    for (const char* desconhecida : {"X", "CE"}) {
        try {
            RegistaHistory(db, "nada", desconhecida);
            ADD_FAILURE() << "acção " << desconhecida << " aceite";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), " Atenção ! Acção não definida no History !");
        }
    }
    // A single line in all: the unknown actions were refused before anything was written.
    EXPECT_EQ(historia(db), QStringList{"01|SUPERVISOR|" + QString(100, u'x') + "|Ver Hist."});
    const QString quando = Sql::texto(Sql::valor(db, "SELECT datahora FROM History"));
    EXPECT_TRUE(QDateTime::fromString(quando, "yyyy-MM-dd hh:mm:ss").isValid()) << quando.toStdString();
}
