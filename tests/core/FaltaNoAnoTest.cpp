#include "BaseTeste.h"
#include "ServidorEnsaio.h"
#include "EscutaPontos.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/Esquema.h"
#include "core/LeiturasJuntas.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/Ligacao.h"

#include <QSqlError>

#include <functional>
#include <memory>
#include <optional>

// A table or a field that a year an earlier release made lacks: whatever
// engine and path meets it, the clerk reads that the year is out of date,
// what it lacks and the upgrade, never the engine's own text.

namespace {

const QString Actualize = QStringLiteral(
    " Actualize o ano em Utilitários › Actualização da Base de Dados (num ano no servidor, o administrador).");

QString falta(const QString& oQue)
{
    return QStringLiteral("Este ano, feito por uma versão anterior do programa, não tem ") + oQue + u'.' + Actualize;
}

QString erroDoPrograma(const QString& oQue)
{
    return QStringLiteral("O programa pediu ") + oQue +
           QStringLiteral(", que os anos desta versão não têm: é um erro do programa, que a actualização do ano não "
                          "corrige. Comunique-o a quem mantém o programa.");
}

QString danificado(const QString& tabela)
{
    return QStringLiteral("Este ano está danificado: ") + tabela +
           QStringLiteral(" é nele uma vista, não a tabela que o programa usa, e a actualização do ano não o corrige. "
                          "Comunique-o ao administrador, que repõe a tabela (de uma cópia de segurança do ano, por "
                          "exemplo).");
}

std::optional<ErroBD> erroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroBD& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

// Each engine's wordings, and a server that speaks another language: the
// name when the message gives it, what is missing in any case. Only what the
// upgrade makes sends the clerk to it: a table, field or function of no year
// of this version is the program's fault, said so. What is no missing table,
// field or function keeps its number.
TEST(FaltaNoAno, MensagensDosMotoresNoTextoDoPrograma)
{
    const struct {
        bool servidor;
        const char* estado; // the server's SQLSTATE
        const char* mensagem;
        int numero;
        QString detalhe; // empty: the engine's, for the log
    } casos[] = {
        {false, "", "no such column: f.CodPost", ErroBD::BaseDesactualizada, falta("o campo CodPost")},
        {false, "", "table fornecedor has no column named CodPost", ErroBD::BaseDesactualizada,
         falta("o campo CodPost (tabela fornecedor)")},
        {false, "", "no such table: main.ReqTrans", ErroBD::BaseDesactualizada, falta("a tabela ReqTrans")},
        {false, "", "near \"SELEC\": syntax error", ErroBD::ProblemaBaseDados, {}},
        {true, "42703", "ERROR:  column f.codpost does not exist\nLINE 1: ...", ErroBD::BaseDesactualizada,
         falta("o campo codpost")},
        {true, "42703", "ERROR:  column \"codpost\" of relation \"fornecedor\" does not exist",
         ErroBD::BaseDesactualizada, falta("o campo codpost (tabela fornecedor)")},
        {true, "42703", "FEHLER:  Spalte f.codpost existiert nicht", ErroBD::BaseDesactualizada,
         falta("uma tabela ou um campo desta versão")},
        {false, "", "no such table: History", ErroBD::BaseDesactualizada, falta("a tabela History")},
        {false, "", "no such table: main.nada", ErroBD::TabelaNaoExiste, erroDoPrograma("a tabela nada")},
        {false, "", "no such column: f.nenhum", ErroBD::ChamadaInvalida, erroDoPrograma("o campo nenhum")},
        // A field of the layout, asked of a table that has no such field.
        {false, "", "table bancos has no column named CodPost", ErroBD::ChamadaInvalida,
         erroDoPrograma("o campo CodPost (tabela bancos)")},
        {false, "", "no such function: nada", ErroBD::ChamadaInvalida, erroDoPrograma("a função nada")},
        // A table of the layout that a damaged year holds as a view.
        {false, "", "cannot modify History because it is a view", ErroBD::TabelaNaoExiste, danificado("History")},
        {true, "0A000", "ERROR:  cannot insert into view \"history\"\nDETAIL:  Views that do not select from a "
                        "single table or view are not automatically updatable.",
         ErroBD::TabelaNaoExiste, danificado("history")},
        {true, "42P01", "ERROR:  relation \"history\" does not exist\nLINE 1: INSERT INTO History ...",
         ErroBD::BaseDesactualizada, falta("a tabela history")},
        {true, "42P01", "ERROR:  relation \"publ.nada\" does not exist", ErroBD::TabelaNaoExiste,
         erroDoPrograma("a tabela nada")},
        // The tables of a server year's writes, which the upgrade makes too.
        {true, "42P01", "ERROR:  relation \"publ_gravacoes.marcas\" does not exist", ErroBD::BaseDesactualizada,
         falta("a tabela marcas")},
        {true, "42P01", "ERROR:  relation \"publ_gravacoes.esperas\" does not exist", ErroBD::BaseDesactualizada,
         falta("a tabela esperas")},
        {true, "42883", "ERROR:  function nada(integer) does not exist\nLINE 1: SELECT ucase(nada(1))",
         ErroBD::ChamadaInvalida, erroDoPrograma("a função nada")},
        {true, "42883", "ERROR:  operator does not exist: citext = bigint", ErroBD::ChamadaInvalida,
         erroDoPrograma("uma função ou uma operação do servidor")},
        // One of the program's functions, on a year that cannot be asked
        // which it holds: the upgrade, which makes them, asks it.
        {true, "42883", "FEHLER:  Funktion publ.ucase(bigint) existiert nicht", ErroBD::BaseDesactualizada,
         falta("a função ucase")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const QString mensagem = QString::fromUtf8(c.mensagem);
        const ErroBD e = c.servidor
            ? Dialecto(Dialecto::Motor::PostgreSQL)
                  .erro(QSqlError(mensagem, mensagem, QSqlError::StatementError, QString::fromLatin1(c.estado)),
                        QSqlDatabase())
            : Dialecto::erroSqlite(QSqlError(mensagem, QStringLiteral("Unable to execute statement"),
                                             QSqlError::StatementError, QStringLiteral("1")));
        EXPECT_EQ(e.numero(), c.numero);
        EXPECT_EQ(e.detalheVisivel(), !c.detalhe.isEmpty());
        if (!c.detalhe.isEmpty()) {
            EXPECT_EQ(e.detalhe(), c.detalhe);
        }
    }
}

class FaltaNoAnoBase : public BaseTeste {};

// On a year without the supplier's postal code and without the transport
// requisitions: each path a statement takes to the engine (Qt's driver, the
// engine's own handle, reads joined in one round trip, a write in its
// transaction) says so in the program's words; the same statements without
// what is missing run.
TEST_F(FaltaNoAnoBase, CadaCaminhoDizQueOAnoEstaDesactualizado)
{
    QSqlDatabase& db = criaBaseAno();
    Sql::executa(db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Um')");
    administra("ALTER TABLE fornecedor DROP COLUMN CodPost");
    administra("DROP TABLE ReqTrans");

    const bool servidor = Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL;
    const QString campo = falta("o campo CodPost");
    const QString campoDaTabela = falta("o campo CodPost (tabela fornecedor)");
    const QString tabela = falta("a tabela ReqTrans");
    const auto leJuntas = [&](const QString& sql) {
        LeiturasJuntas juntas(db);
        juntas.junta(QStringLiteral("SELECT NOME FROM fornecedor"), {}, [](const InstrucaoDirecta&) {});
        juntas.junta(sql, {}, [](const InstrucaoDirecta&) {});
        juntas.corre();
    };
    const auto escreve = [&](const QString& sql) {
        Transacao t(db);
        Sql::executa(db, sql, {QStringLiteral("9500-100")});
        t.commit();
    };
    const struct {
        const char* caso;
        std::function<void()> corre;
        QString semFalta; // the statement without the missing field; empty for a table
        const QString& detalhe;
    } casos[] = {
        {"leitura", [&] { Sql::valor(db, "SELECT f.CodPost FROM fornecedor f"); }, {}, campo},
        {"instrução directa",
         [&] {
             InstrucaoDirecta q(db, QStringLiteral("SELECT CodPost FROM fornecedor WHERE CODIGO = ?"));
             q.liga("00000001").proxima();
         },
         {}, campo},
        {"leituras juntas", [&] { leJuntas(QStringLiteral("SELECT f.CodPost FROM fornecedor f")); },
         QStringLiteral("SELECT f.NOME FROM fornecedor f"), campo},
        // A server names the table of a write's field.
        {"alteração", [&] { escreve(QStringLiteral("UPDATE fornecedor SET CodPost = ?")); },
         QStringLiteral("UPDATE fornecedor SET NOME = ?"), servidor ? campoDaTabela : campo},
        {"inserção",
         [&] { escreve(QStringLiteral("INSERT INTO fornecedor (CODIGO, CodPost) VALUES ('00000002', ?)")); },
         QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000002', ?)"), campoDaTabela},
        {"tabela", [&] { leJuntas(QStringLiteral("SELECT count(*) FROM ReqTrans")); }, {}, tabela},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<ErroBD> e = erroDe(c.corre);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->numero(), ErroBD::BaseDesactualizada);
        EXPECT_TRUE(e->detalheVisivel());
        // A server names the field as it keeps it, in lower case.
        EXPECT_EQ(e->detalhe().toLower(), c.detalhe.toLower());
        if (c.semFalta.isEmpty())
            continue;
        EXPECT_FALSE(erroDe([&] {
            if (c.semFalta.startsWith(QLatin1String("SELECT")))
                leJuntas(c.semFalta);
            else
                escreve(c.semFalta);
        }));
    }
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT NOME FROM fornecedor WHERE CODIGO = '00000001'")), "9500-100");
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM fornecedor")), 2);
}

namespace {

QStringList minusculas(QStringList nomes)
{
    for (QString& n : nomes)
        n = n.toLower();
    nomes.sort();
    return nomes;
}

} // namespace

// A year that lacks tables (one of them with a unique index) and a field of
// the layout (dropped by hand, a damaged year): what needs them sends the
// clerk to the upgrade, and the upgrade makes them as a new year has them,
// their indexes included, with the rows the year holds kept; then the same
// work runs. History takes its rows from the workstations as before: added,
// never changed.
TEST_F(FaltaNoAnoBase, ActualizacaoFazAsTabelasECamposQueOAnoPerdeu)
{
    QSqlDatabase& db = criaBaseAno();
    QSqlDatabase& dono = administrador();
    Sql::executa(db, "INSERT INTO bancos (CODIGO, OBSERVA1) VALUES ('B1', 'Um')");
    const QStringList indices = minusculas(Esquema::indices(dono));
    administra("DROP TABLE History");
    administra("DROP TABLE Tabiva");
    administra("DROP TABLE familias");
    administra("ALTER TABLE bancos DROP COLUMN DESCRICAO");

    const struct {
        const char* caso;
        std::function<void()> corre;
        QString detalhe;
    } casos[] = {
        {"auditoria",
         [&] {
             Transacao t(db);
             RegistaHistory(db, QStringLiteral("Teste"), QStringLiteral("C"));
             t.commit();
         },
         falta("a tabela History")},
        {"tabela", [&] { Sql::valor(db, "SELECT count(*) FROM Tabiva"); }, falta("a tabela Tabiva")},
        {"tabela com indexado", [&] { Sql::valor(db, "SELECT count(*) FROM familias"); }, falta("a tabela familias")},
        {"campo", [&] { Sql::valor(db, "SELECT DESCRICAO FROM bancos"); }, falta("o campo DESCRICAO")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<ErroBD> e = erroDe(c.corre);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->numero(), ErroBD::BaseDesactualizada);
        EXPECT_EQ(e->detalhe().toLower(), c.detalhe.toLower());
    }
    const ActualizacaoEsquema::Falta antes = ActualizacaoEsquema::falta(dono, ActualizacaoEsquema::TodosPassos);
    EXPECT_TRUE(antes.tabelas);
    EXPECT_TRUE(antes.campos);

    EXPECT_TRUE(ActualizacaoEsquema::actualiza(dono).empty());

    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_FALSE(erroDe(c.corre));
    }
    EXPECT_EQ(minusculas(Esquema::indices(dono)), indices);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT OBSERVA1 FROM bancos WHERE CODIGO = 'B1'")), "Um");
    Sql::executa(db, "UPDATE bancos SET DESCRICAO = 'Banco Um'");
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT record FROM History WHERE Observa = 'Teste'")), 1);
    if (anosNoServidor()) {
        // Insert-and-read for the workstations, as in a new year.
        for (const char* sql : {"UPDATE History SET Observa = 'Outro'", "DELETE FROM History",
                                "INSERT INTO History (record, Observa) VALUES (9, 'Com chave')"}) {
            SCOPED_TRACE(sql);
            const std::optional<ErroBD> e = erroDe([&] { Sql::executa(db, QString::fromLatin1(sql)); });
            ASSERT_TRUE(e);
            EXPECT_EQ(e->numero(), ErroBD::PermissaoNegada);
        }
    }
    const ActualizacaoEsquema::Falta depois = ActualizacaoEsquema::falta(dono, ActualizacaoEsquema::TodosPassos);
    EXPECT_FALSE(depois.tabelas || depois.indexados || depois.campos);
}

// A damaged year whose audit table is a view: a document's audit row is
// told so, not sent to the upgrade nor refused for a field's size; the
// upgrade, which cannot make the table, fails naming it and why, never in
// the engine's words, and leaves the year as it was, the other table it
// lacked still missing.
TEST_F(FaltaNoAnoBase, ActualizacaoQueNaoFazUmaTabelaNomeiaENadaMuda)
{
    QSqlDatabase& db = criaBaseAno();
    QSqlDatabase& dono = administrador();
    administra("DROP TABLE History");
    administra("DROP TABLE Tabiva");
    Sql::executa(dono, "CREATE VIEW History AS SELECT 1 AS record");

    std::optional<ErroBD> e = erroDe([&] {
        Transacao t(db);
        RegistaHistory(db, QStringLiteral("Lançamento Doc Fornecedor :FT  17"), QStringLiteral("C"));
        t.commit();
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->numero(), ErroBD::TabelaNaoExiste);
    EXPECT_EQ(e->detalhe().toLower(), danificado("History").toLower());

    e = erroDe([&] { ActualizacaoEsquema::actualiza(dono); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->numero(), ErroBD::ChamadaInvalida);
    EXPECT_TRUE(e->detalheVisivel());
    EXPECT_EQ(e->detalhe(), "O ano não foi actualizado (nada foi alterado): não foi possível criar a tabela History: o "
                            "ano tem, com esse nome, uma vista em vez da tabela (um ano danificado). Mude o nome a "
                            "esse objecto, ou apague-o, e repita a actualização.");
    EXPECT_TRUE(Dialecto::de(dono).tabela(dono, "Tabiva").isEmpty());
}

// On a server, what keeps the upgrade from making a table for a moment is
// no fault of the table's: a lock another session holds (its own making of
// a table of that name, not yet committed) is waited out as any table the
// upgrade takes, and the table is then made; a connection lost meanwhile is
// told as such, the year left as it was, and the next upgrade makes it.
TEST_F(FaltaNoAnoBase, TabelaQueAActualizacaoNaoFazPorUmMomento)
{
    SO_SERVIDOR("os trincos e as ligações de um servidor");
    QSqlDatabase& db = criaBaseAno();
    QSqlDatabase& dono = administrador();
    administra("DROP TABLE Tabiva");
    {
        const std::unique_ptr<Ligacao> outra = ligacaoAdministrador(db);
        std::optional<Transacao> aFazer(std::in_place, outra->db());
        Sql::executa(outra->db(), "CREATE TABLE Tabiva (Taxa BIGINT)");
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.cria") == 0 && aFazer)
                Sql::executa(dono, "SET LOCAL lock_timeout = 200");
            else if (qstrcmp(ponto, "actualizacao.repete") == 0)
                aFazer.reset();
        });
        EXPECT_TRUE(ActualizacaoEsquema::actualiza(dono).empty());
        EXPECT_TRUE(pontos.passados().contains("actualizacao.repete"));
    }
    EXPECT_FALSE(Dialecto::de(dono).tabela(dono, "Tabiva").isEmpty());
    EXPECT_FALSE(erroDe([&] { Sql::valor(db, "SELECT count(*) FROM Tabiva WHERE Taxa IS NULL"); }));

    administra("DROP TABLE Tabiva");
    {
        const std::unique_ptr<Ligacao> perdida = ligacaoAdministrador(db);
        const qint64 processo = Sql::inteiro(Sql::valor(perdida->db(), "SELECT pg_backend_pid()"));
        LigacaoServidor servidor(servidorEnsaio().value(), Dialecto::baseManutencao());
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.cria") == 0)
                Sql::valor(servidor.db(), "SELECT pg_terminate_backend(?, 10000)", {processo});
        });
        const std::optional<ErroBD> e = erroDe([&] { ActualizacaoEsquema::actualiza(perdida->db()); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->numero(), ErroBD::SemLigacaoServidor) << e->detalhe().toStdString();
        EXPECT_FALSE(e->detalhe().contains("criar a tabela")) << e->detalhe().toStdString();
    }
    EXPECT_TRUE(Dialecto::de(dono).tabela(dono, "Tabiva").isEmpty());
    ActualizacaoEsquema::actualiza(dono);
    EXPECT_FALSE(Dialecto::de(dono).tabela(dono, "Tabiva").isEmpty());
}

// A server year that lacks one of the program's functions: a statement
// that calls it sends the clerk to the upgrade, which makes it again. On a
// year that has them all, a call with arguments none of them takes is the
// program's fault.
TEST_F(FaltaNoAnoBase, FuncaoDoProgramaQueOAnoNaoTem)
{
    SO_SERVIDOR("as funções de um ano em ficheiro são as do programa, de cada ligação");
    QSqlDatabase& db = criaBaseAno();
    Sql::executa(administrador(), "DROP FUNCTION ucase(text)");
    std::optional<ErroBD> e = erroDe([&] { Sql::valor(db, "SELECT ucase('a')"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->numero(), ErroBD::BaseDesactualizada);
    EXPECT_EQ(e->detalhe(), falta("a função ucase"));

    ActualizacaoEsquema::actualiza(administrador());
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT ucase('a')")), "A");
    e = erroDe([&] { Sql::valor(db, "SELECT ucase(1)"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->numero(), ErroBD::ChamadaInvalida);
    EXPECT_EQ(e->detalhe(), erroDoPrograma("a função ucase"));
}

// A layout script run on a file goes through the same translation: what the
// year lacks names the upgrade, what no year has is the program's fault.
TEST_F(FaltaNoAnoBase, ScriptDoFicheiroNasPalavrasDoPrograma)
{
    SO_FICHEIRO("os scripts correm assim só num ficheiro");
    QSqlDatabase& db = criaBaseAno();
    administra("DROP TABLE Tabiva");
    const struct {
        const char* script;
        int numero;
        QString detalhe;
    } casos[] = {
        {"INSERT INTO bancos (CODIGO) VALUES ('B1'); INSERT INTO Tabiva (Taxa) VALUES (1);",
         ErroBD::BaseDesactualizada, falta("a tabela Tabiva")},
        {"SELECT 1 FROM nada;", ErroBD::TabelaNaoExiste, erroDoPrograma("a tabela nada")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.script);
        const std::optional<ErroBD> e = erroDe([&] { Esquema::executaScript(db, QString::fromLatin1(c.script)); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->numero(), c.numero);
        EXPECT_TRUE(e->detalheVisivel());
        EXPECT_EQ(e->detalhe(), c.detalhe);
    }
}
