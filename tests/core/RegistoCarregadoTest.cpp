#include "BaseTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "controls/MostraErro.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/Montante.h"
#include "core/RegistoCarregado.h"
#include "core/RegrasTabela.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <memory>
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

namespace {

// The two writes of a loaded row: read again and written in turn
// (actualiza), or joined to the read again and confirmed on its rows
// before the commit (actualizacao).
enum class Escrita { Directa, Junta };

void gravaPor(Escrita escrita, QSqlDatabase& db, const RegistoCarregado& r, const QVariantMap& campos)
{
    if (escrita == Escrita::Directa) {
        Transacao t(db);
        r.actualiza(db, campos);
        t.commit();
        return;
    }
    Transacao t(db, Transacao::Inicio::Junto);
    LeiturasJuntas juntas(db, t);
    QList<QSqlRecord> linhas;
    r.releitura(juntas, linhas);
    r.actualizacao(juntas, campos);
    juntas.corre();
    r.confirma(linhas);
    t.commit();
}

// Every column of the row but a server's own rowid, "-" for a Null.
QString linhaToda(QSqlDatabase& db, const QString& tabela, const char* k)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT * FROM %1 WHERE k = ?").arg(tabela), {k});
    QStringList r;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            if (q.record().fieldName(i) != u"rowid")
                r << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
    return r.join(u'|');
}

} // namespace

// A row loaded on a station's kept connection from a table that lacks z, as
// in a year an earlier release made. Fields it lacks that hold nothing typed
// are left alone; z filled is refused, with the field and the upgrade named,
// nothing written. Once the upgrade adds z and d, with a value in d, the
// same kind of edit, loaded before it, is written with z, and d, left
// untouched, keeps the upgrade's value; a row changed meanwhile at another
// station is still refused. Through both writes, each run again on
// ErroBD::repetir as a window runs it. On a server the upgrade runs at the
// administrator's connection; a file is upgraded only on a connection that
// holds it alone (LigacaoExclusiva), here the station's own.
TEST_F(RegistoCarregadoBD, CampoQueOAnoSoGanhaComAActualizacao)
{
    const auto outra = anosNoServidor() ? std::make_unique<Ligacao>(caminhoBase()) : nullptr;
    QSqlDatabase& posto = outra ? outra->db() : *db;
    for (const Escrita escrita : {Escrita::Directa, Escrita::Junta}) {
        const QString tabela = escrita == Escrita::Directa ? QStringLiteral("directa") : QStringLiteral("junta");
        SCOPED_TRACE(tabela.toStdString());
        administra(
            Dialecto::de(*db).esquema(QStringLiteral("CREATE TABLE %1 (k TEXT, a TEXT, n INTEGER)").arg(tabela)));
        Sql::executa(*db, QStringLiteral("INSERT INTO %1 (k, a, n) VALUES ('1', 'x', 1), ('2', 'y', 2)").arg(tabela));
        const auto carrega = [&](const char* k) {
            auto r = RegistoCarregado::le(posto, tabela, {{"k", k}});
            EXPECT_TRUE(r);
            return *r;
        };
        const auto salva = [&](const RegistoCarregado& r, const QVariantMap& campos) {
            repeteConflitos([&] { gravaPor(escrita, posto, r, campos); });
        };
        const auto recusa = [&](const RegistoCarregado& r, const QVariantMap& campos) {
            try {
                salva(r, campos);
            } catch (const ErroBD& e) {
                RespostasDialogo respostas;
                MostraErro(e);
                return respostas.textos().join('\n');
            }
            return QStringLiteral("gravado");
        };

        salva(carrega("1"), {{"a", "x1"},
                             {"z", ""},
                             {"w", "  "},
                             {"v", 0},
                             {"u", false},
                             {"t", QVariant()},
                             {"m", QVariant::fromValue(Montante())}});
        EXPECT_EQ(linhaToda(*db, tabela, "1"), "1|x1|1");
        EXPECT_EQ(recusa(carrega("1"), {{"a", "x2"}, {"z", 5}}),
                  QStringLiteral("Base de Dados desactualizada\nO campo z (tabela %1) foi preenchido, mas este ano, "
                                 "feito por uma versão anterior do programa, não o tem. Actualize o ano em Utilitários "
                                 "› Actualização da Base de Dados (num ano no servidor, o administrador) e grave de "
                                 "novo.")
                      .arg(tabela));
        EXPECT_EQ(recusa(carrega("1"), {{"a", "x2"}, {"z", "0"}, {"y", Montante::deUnidades(1).paraBD()}}),
                  QStringLiteral("Base de Dados desactualizada\nOs campos y e z (tabela %1) foram preenchidos, mas "
                                 "este ano, feito por uma versão anterior do programa, não os tem. Actualize o ano em "
                                 "Utilitários › Actualização da Base de Dados (num ano no servidor, o administrador) "
                                 "e grave de novo.")
                      .arg(tabela));
        EXPECT_EQ(linhaToda(*db, tabela, "1"), "1|x1|1");

        const RegistoCarregado antes = carrega("1");
        const RegistoCarregado outro = carrega("2");
        administra(QStringLiteral("ALTER TABLE %1 ADD COLUMN z INTEGER").arg(tabela));
        administra(QStringLiteral("ALTER TABLE %1 ADD COLUMN d TEXT DEFAULT 'capa'").arg(tabela));
        Sql::executa(*db, QStringLiteral("UPDATE %1 SET a = 'alterado' WHERE k = '2'").arg(tabela));
        salva(antes, {{"a", "x3"}, {"z", 5}, {"d", ""}, {"w", ""}});
        EXPECT_EQ(linhaToda(*db, tabela, "1"), "1|x3|1|5|capa");
        EXPECT_EQ(recusa(outro, {{"a", "meu"}, {"z", 6}}),
                  "Ficheiro bloqueado por outro utilizador\nO registo foi alterado noutro posto depois de lido.");
        EXPECT_EQ(linhaToda(*db, tabela, "2"), "2|alterado|2|-|capa");
    }
}
