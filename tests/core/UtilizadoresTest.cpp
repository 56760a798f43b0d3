#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/Password.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Utilizadores.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

void insere(QSqlDatabase& db, const QString& codigo, const QString& nome = "U")
{
    Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome) VALUES (?, ?)", {codigo, nome});
}

QStringList historia(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(db, "SELECT utilizador || '|' || Nome || '|' || Observa || '|' || Accao "
                                   "FROM History ORDER BY record");
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

} // namespace

class UtilizadoresBD : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        CodUtilizador = "01";
        NomeUtilizador = "SUPERVISOR";
    }
};

TEST_F(UtilizadoresBD, ProximoCodigo)
{
    QSqlDatabase& db = criaBaseAno();
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "01");
    for (int i = 1; i <= 9; ++i)
        insere(db, QString::number(i).rightJustified(2, u'0'));
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "10");
    insere(db, "99");
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "100");
    insere(db, "100");
    EXPECT_EQ(Utilizadores::proximoCodigo(db), "101");
}

TEST_F(UtilizadoresBD, CriaAlteraEliminaComRegistoDeHistorico)
{
    QSqlDatabase& db = criaBaseAno();
    Utilizadores::Utilizador u{"02", "Maria", "abc", "01.02", QString(126, u'1'), "1"};
    Utilizadores::cria(db, u);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT Password FROM utilizadores WHERE Codigo = '02'")),
              CodificaPassword("abc"));
    const auto lista = Utilizadores::lista(db);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].password, "abc");
    EXPECT_EQ(lista[0].acessos.size(), 126);
    EXPECT_EQ(lista[0].activaBase, "1");

    u.nome = "outro"; // the name never changes
    u.password = "xyz ";
    u.basePlano = "";
    u.activaBase = "0";
    EXPECT_TRUE(Utilizadores::altera(db, u));
    const auto depois = Utilizadores::lista(db);
    EXPECT_EQ(depois[0].nome, "Maria");
    EXPECT_EQ(depois[0].password, "xyz ");
    EXPECT_EQ(depois[0].activaBase, "0");

    EXPECT_TRUE(Utilizadores::elimina(db, "02", "Maria"));
    EXPECT_TRUE(Utilizadores::lista(db).isEmpty());
    EXPECT_EQ(historia(db), (QStringList{"01|SUPERVISOR|Criação Utilizador MARIA|Criação",
                                         "01|SUPERVISOR|Alteração Utilizador OUTRO|Alteração",
                                         "01|SUPERVISOR|Eliminação Utilizador MARIA|Eliminação"}));
}

TEST_F(UtilizadoresBD, LinhaDesaparecidaNaoGravaNada)
{
    QSqlDatabase& db = criaBaseAno();
    Utilizadores::Utilizador u{"05", "Ze", "p", "", "", "0"};
    EXPECT_FALSE(Utilizadores::altera(db, u));
    EXPECT_FALSE(Utilizadores::elimina(db, "05", "Ze"));
    EXPECT_TRUE(historia(db).isEmpty());
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM utilizadores")), 0);
}

TEST_F(UtilizadoresBD, CodigoRepetidoFalhaSemDeixarHistorico)
{
    QSqlDatabase& db = criaBaseAno();
    insere(db, "03");
    try {
        Utilizadores::cria(db, {"03", "Novo", "p", "", "", "0"});
        FAIL() << "expected a duplicate key";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
    EXPECT_TRUE(historia(db).isEmpty());
}

TEST_F(UtilizadoresBD, RegistaHistory)
{
    QSqlDatabase& db = criaBaseAno();
    RegistaHistory(db, QString(150, u'x'), "v");
    for (const char* desconhecida : {"X", "CE"}) {
        try {
            RegistaHistory(db, "nada", desconhecida);
            ADD_FAILURE() << "acção " << desconhecida << " aceite";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), " Atenção ! Acção não definida no History !");
        }
    }
    EXPECT_EQ(historia(db), QStringList{"01|SUPERVISOR|" + QString(100, u'x') + "|Ver Hist."});
    const QString quando = Sql::texto(Sql::valor(db, "SELECT datahora FROM History"));
    EXPECT_TRUE(QDateTime::fromString(quando, "yyyy-MM-dd hh:mm:ss").isValid()) << quando.toStdString();
}
