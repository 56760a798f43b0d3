#include "BaseTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "controls/MostraErro.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/RegistoCarregado.h"
#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <stdexcept>

namespace {

class RegistoCarregadoBD : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        administra(Dialecto::de(*db).esquema("CREATE TABLE t (k TEXT, a TEXT, n INTEGER)"));
        Sql::executa(*db, "INSERT INTO t (k, a, n) VALUES ('1', 'x', 1), ('2', NULL, 2), ('2', NULL, 3)");
    }
    QVariantList linha(const char* k)
    {
        QSqlQuery q = Sql::executa(*db, "SELECT a, n FROM t WHERE k = ? ORDER BY rowid", {k});
        return q.next() ? QVariantList{q.value(0), q.value(1)} : QVariantList{};
    }
    // Saves {a: "meu"} through a row loaded before; true when written.
    bool grava(const RegistoCarregado& r)
    {
        Transacao t(*db);
        r.actualiza(*db, {{"a", "meu"}});
        t.commit();
        return true;
    }

    QSqlDatabase* db = nullptr;
};

} // namespace

TEST_F(RegistoCarregadoBD, LeUmaLinhaPelaChave)
{
    EXPECT_FALSE(RegistoCarregado::le(*db, "t", {{"k", "9"}}));
    const auto r = RegistoCarregado::le(*db, "t", {{"k", "1"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valor("A").toString(), "x");
    for (const char* campo : {"k", "a", "n"})
        EXPECT_TRUE(r->registo().contains(campo)) << campo;
    EXPECT_TRUE(RegistoCarregado::le(*db, "t", {{"rowid", 3}}));
    EXPECT_TRUE(RegistoCarregado::le(*db, "t", {{"k", "2"}, {"n", 3}}));
    try {
        RegistoCarregado::le(*db, "t", {{"k", "2"}});
        FAIL() << "two rows taken for one";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
    EXPECT_THROW(RegistoCarregado::le(*db, "t; DROP TABLE t", {{"k", "1"}}), std::invalid_argument);
    EXPECT_THROW(RegistoCarregado::le(*db, "t", {}), std::invalid_argument);
}

TEST_F(RegistoCarregadoBD, AlteracaoDeOutroPostoRecusaAGravacao)
{
    struct Caso {
        const char* descricao;
        const char* outroPosto; // what the other workstation does after the load
        RegistoCarregado::Estado estado;
    };
    const Caso casos[] = {
        {"texto mudado", "UPDATE t SET a = 'y' WHERE k = ?", RegistoCarregado::Estado::Alterado},
        {"nulo passa a vazio", "UPDATE t SET a = '' WHERE k = ?", RegistoCarregado::Estado::Alterado},
        {"número mudado", "UPDATE t SET n = 20 WHERE k = ?", RegistoCarregado::Estado::Alterado},
        {"linha eliminada", "DELETE FROM t WHERE k = ?", RegistoCarregado::Estado::Desaparecido},
        {"o mesmo valor escrito outra vez", "UPDATE t SET a = NULL WHERE k = ?", RegistoCarregado::Estado::Igual},
    };
    // The clerk reads the locking message and why.
    const QString bloqueado = "Ficheiro bloqueado por outro utilizador\nO registo foi %1 noutro posto depois de lido.";
    Ligacao outro(caminhoBase());
    int i = 0;
    for (const Caso& c : casos) {
        // A row of its own for each case, loaded by its rowid.
        const QString k = QStringLiteral("c%1").arg(++i);
        Sql::executa(*db, "INSERT INTO t (k, a, n) VALUES (?, NULL, 2)", {k});
        const QVariant chave = Sql::valor(*db, "SELECT rowid FROM t WHERE k = ?", {k});
        const auto r = RegistoCarregado::le(*db, "t", {{"rowid", chave}});
        ASSERT_TRUE(r);
        Sql::executa(outro.db(), c.outroPosto, {k});
        EXPECT_EQ(r->estado(*db), c.estado) << c.descricao;
        const QVariant antes = Sql::valor(*db, "SELECT a || '|' || n FROM t WHERE k = ?", {k});
        if (c.estado == RegistoCarregado::Estado::Igual) {
            EXPECT_TRUE(grava(*r)) << c.descricao;
            EXPECT_EQ(Sql::texto(Sql::valor(*db, "SELECT a FROM t WHERE k = ?", {k})), "meu");
            continue;
        }
        try {
            grava(*r);
            ADD_FAILURE() << c.descricao << ": gravado";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado) << c.descricao;
            RespostasDialogo respostas;
            MostraErro(e);
            const char* porque = c.estado == RegistoCarregado::Estado::Alterado ? "alterado" : "eliminado";
            EXPECT_EQ(respostas.textos(), QStringList{bloqueado.arg(porque)}) << c.descricao;
        }
        EXPECT_EQ(Sql::valor(*db, "SELECT a || '|' || n FROM t WHERE k = ?", {k}), antes) << c.descricao;
    }
    // The other rows were never touched.
    EXPECT_EQ(linha("1"), (QVariantList{"x", 1}));
}

TEST_F(RegistoCarregadoBD, SoDentroDeUmaTransaccaoECamposDaTabela)
{
    const auto r = RegistoCarregado::le(*db, "t", {{"k", "1"}});
    ASSERT_TRUE(r);
    EXPECT_THROW(r->confirma(*db), std::logic_error);
    EXPECT_THROW(r->actualiza(*db, {{"a", "z"}}), std::logic_error);
    {
        Transacao t(*db);
        EXPECT_THROW(r->actualiza(*db, {{"naoexiste", "z"}}), std::invalid_argument);
        EXPECT_THROW(r->actualiza(*db, {{"a = 'z' --", "z"}}), std::invalid_argument);
        r->actualiza(*db, {{"A", "z"}, {"n", QVariant()}});
        t.commit();
    }
    const QVariantList depois = linha("1");
    EXPECT_EQ(depois.value(0).toString(), "z");
    EXPECT_TRUE(depois.value(1).isNull());
}

// A record window and its list on a connection that keeps its statements,
// while another connection adds columns to the table (the schema upgrade):
// the list and the record read the new column, and a save of the row loaded
// before is written (a column the user never saw is not compared), each at
// the first try and with no message. On a server the save's transaction met
// the kept statement and was run again whole, once.
TEST_F(RegistoCarregadoBD, ColunaAcrescentadaNoutraLigacao)
{
    DescricaoTabela d;
    d.tabela = "t";
    d.colunaCodigo = "k";
    d.campos = {{"k"}, {"a"}};
    d.textoAlteracao = "Alterou t ";
    const RegrasTabela regras(*db, d);
    const QList<QSqlRecord> antes = regras.lista();
    ASSERT_EQ(antes.size(), 3);
    const auto carregado = regras.carrega({{"k", "1"}});
    ASSERT_TRUE(carregado);

    administra("ALTER TABLE t ADD COLUMN z INTEGER DEFAULT 7");
    const QList<QSqlRecord> lista = regras.lista();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.first().count(), antes.first().count() + 1);
    EXPECT_EQ(lista.first().value("z").toInt(), 7);
    const auto relido = regras.carrega({{"k", "1"}});
    ASSERT_TRUE(relido);
    EXPECT_EQ(relido->valor("z").toInt(), 7);

    administra("ALTER TABLE t ADD COLUMN w INTEGER");
    int vezes = 0;
    EXPECT_TRUE(repeteConflitos([&] {
        ++vezes;
        return regras.altera(*carregado, {{"a", "meu"}});
    }));
    EXPECT_EQ(vezes, anosNoServidor() ? 2 : 1);
    EXPECT_EQ(linha("1"), (QVariantList{"meu", 1}));
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM History WHERE Observa = 'Alterou t 1'").toInt(), 1);
}
