#include "BaseTeste.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlError>

#include <functional>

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
// name when the message gives it, what is missing in any case. What is no
// missing table or field keeps its number.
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
        {true, "42883", "ERROR:  function nada(integer) does not exist", ErroBD::ProblemaBaseDados, {}},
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
