#include "BaseTeste.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <functional>
#include <memory>
#include <utility>

// The test server's years go from case to case emptied (tomaAnoEnsaio,
// devolveAnoEnsaio): a case must find its year as a new copy is, whatever
// the case before did.
namespace {

// A year number no other case of the process asks for.
constexpr int Ano = 2031;

class AnosEnsaio : public ::testing::Test {
protected:
    void SetUp() override
    {
        SO_SERVIDOR("os anos do servidor de ensaio");
        ano_ = tomaAnoEnsaio(Ano);
    }

    void TearDown() override
    {
        fica_.reset();
        if (!ano_.local.isEmpty())
            devolveAnoEnsaio(ano_.local, std::move(ano_.ligacao));
    }

    // Hands back the year at hand and takes the next.
    void seguinte()
    {
        devolveAnoEnsaio(ano_.local, std::move(ano_.ligacao));
        ano_ = tomaAnoEnsaio(Ano);
    }

    QSqlDatabase& db() { return ano_.ligacao->db(); }
    qint64 sessao() { return Sql::inteiro(Sql::valor(db(), "SELECT pg_backend_pid()")); }
    qint64 novoBanco(const QString& codigo)
    {
        Sql::executa(db(), "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'Banco')", {codigo});
        return Sql::inteiro(Sql::valor(db(), "SELECT rowid FROM bancos WHERE CODIGO = ?", {codigo}));
    }

    AnoEnsaio ano_;
    std::unique_ptr<Ligacao> fica_;
};

// The rows go, the sequences start again, and the session goes on: the
// same one, unless the case changed it (a setting), when a new one takes
// its place with the settings a new connection has.
TEST_F(AnosEnsaio, VoltaVazioComASessaoComoNova)
{
    const QString local = ano_.local;
    const qint64 primeiro = novoBanco("01");
    novoBanco("02");
    const qint64 antes = sessao();
    seguinte();
    EXPECT_EQ(ano_.local, local);
    EXPECT_EQ(sessao(), antes);
    EXPECT_EQ(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM bancos")), 0);
    EXPECT_EQ(novoBanco("03"), primeiro);

    Sql::executa(db(), "SET lock_timeout = 100");
    seguinte();
    EXPECT_EQ(ano_.local, local);
    EXPECT_NE(sessao(), antes);
    EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT current_setting('lock_timeout')")), "5s");
    EXPECT_EQ(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM bancos")), 0);
}

// The program's own connections idle on the year (the shared reading one)
// stay open from one case to the next, and the year is emptied under them;
// a connection of the case left inside a transaction makes them close, and
// the year goes.
TEST_F(AnosEnsaio, LigacoesDoProgramaFicamSeParadas)
{
    const QString local = ano_.local;
    BaseDados = local;
    const qint64 leitura = Sql::inteiro(Sql::valor(LigacaoLeitura::db(), "SELECT pg_backend_pid()"));
    novoBanco("01");
    devolveAnoEnsaio(ano_.local, std::move(ano_.ligacao));
    arrumaFimDoCaso();
    ano_ = tomaAnoEnsaio(Ano);
    EXPECT_EQ(ano_.local, local);
    ASSERT_TRUE(LigacaoLeitura::aberta());
    EXPECT_EQ(Sql::inteiro(Sql::valor(LigacaoLeitura::db(), "SELECT pg_backend_pid()")), leitura);
    EXPECT_EQ(Sql::inteiro(Sql::valor(LigacaoLeitura::db(), "SELECT count(*) FROM bancos")), 0);

    fica_ = std::make_unique<Ligacao>(ano_.local);
    Sql::executa(fica_->db(), "BEGIN");
    Sql::valor(fica_->db(), "SELECT count(*) FROM bancos");
    devolveAnoEnsaio(ano_.local, std::move(ano_.ligacao));
    arrumaFimDoCaso();
    EXPECT_FALSE(LigacaoLeitura::aberta());
    fica_.reset();
    ano_ = tomaAnoEnsaio(Ano);
    EXPECT_NE(ano_.local, local);
    BaseDados.clear();
}

// A year whose layout, rights or settings changed, that has a database made
// beside it or a session still on it, is not handed on: the next case gets
// a new year, as it was made.
TEST_F(AnosEnsaio, MudadoDaLugarAUmNovo)
{
    QString aoLado;
    const auto administra = [&](const QString& sql) { Sql::executa(ligacaoAdministrador(db())->db(), sql); };
    const QString versao = Sql::texto(Sql::valor(db(), "SELECT obj_description('publ'::regnamespace, 'pg_namespace')"));
    const std::pair<const char*, std::function<void()>> mudancas[] = {
        {"tabela apagada", [&] { administra("DROP TABLE History"); }},
        {"índice novo", [&] { administra("CREATE INDEX x ON bancos (DESCRICAO)"); }},
        {"coluna nova", [&] { administra("ALTER TABLE bancos ADD COLUMN x int"); }},
        {"direito tirado", [&] { administra("REVOKE DELETE ON bancos FROM " + postoEnsaio().utilizador); }},
        {"comentário", [&] { administra("COMMENT ON SCHEMA publ IS 'outra versão'"); }},
        {"base ao lado",
         [&] {
             // As the year change names the next year.
             aoLado = prefixoAnoEnsaio(ano_.local) + Dialecto::nomeBaseDados(Ano + 1);
             LigacaoServidor l(*servidorEnsaio(), QStringLiteral("postgres"));
             Sql::executa(l.db(), QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(aoLado, papeisEnsaio().dono));
         }},
        {"sessão que fica", [&] { fica_ = std::make_unique<Ligacao>(ano_.local); }},
    };
    for (const auto& [mudanca, faz] : mudancas) {
        SCOPED_TRACE(mudanca);
        novoBanco("01");
        const QString antes = ano_.local;
        faz();
        seguinte();
        fica_.reset();
        EXPECT_NE(ano_.local, antes);
        EXPECT_EQ(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM bancos")), 0);
        EXPECT_NO_THROW(Sql::valor(db(), "SELECT count(*) FROM History"));
        EXPECT_TRUE(Sql::existe(db(), "SELECT 1 FROM information_schema.table_privileges WHERE table_name = 'bancos' "
                                      "AND privilege_type = 'DELETE' AND grantee = current_user"));
        EXPECT_FALSE(Sql::existe(db(), "SELECT 1 FROM pg_indexes WHERE indexname = 'x'"));
        EXPECT_EQ(Sql::texto(Sql::valor(db(), "SELECT obj_description('publ'::regnamespace, 'pg_namespace')")),
                  versao);
    }
    LigacaoServidor l(*servidorEnsaio(), QStringLiteral("postgres"));
    Sql::executa(l.db(), QStringLiteral("DROP DATABASE %1").arg(aoLado));
}

} // namespace
