/*
 * Runs the repair, the export and the operations that need a year's file against a real year, and
 * checks both what they report and what they leave on disk. The fixture creates the year, closes
 * it and keeps its path in base_; the tests then open short-lived connections to fill or inspect
 * it, because a repair is refused while another connection holds the year. The same tests serve a
 * year in a file and one on a server, with anosNoServidor() choosing the expectations or skipping
 * the test. The menu functions take the year from the global FicheiroBaseDados, and
 * RespostasDialogo answers their boxes and keeps the texts shown.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "core/CopiaBase.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/ExportacaoIntegracao.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LigacaoExclusiva.h"
#include "core/MainMod.h"
#include "core/Reparacao.h"
#include "core/Sql.h"
#include "shell/UtilitariosBaseDados.h"

#include <QDir>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>

#include <functional>
#include <stdexcept>

using Sql::executa;

namespace {

// A file that cannot be opened reads as empty, so a check that something is absent from the
// contents also needs proof that the file is there.
QByteArray conteudoFicheiro(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. ASSERT_TRUE leaves only the function it stands in, which must
// return void, so after a failed open the calling test still goes on.
void escreve(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

} // namespace

class UtilitariosTeste : public BaseTeste {
protected:
    // The year, on a file of pasta() or on the test server, with nothing
    // holding it open.
    void criaAno()
    {
        // The year is made through the base fixture's own connection, which must be closed here:
        // left open, it would count as another user and the repair would be refused with
        // FicheiroBloqueado.
        criaBaseAno();
        fechaBaseAno();
        base_ = caminhoBase();
    }

    // Each row is there for a later check: the spaces round 001 must not reach the export's file
    // name, segredo7 must not reach its contents, fornecedor survives a repair but is dropped by
    // the export, and ReqTrans is kept by it. The connection closes on return, leaving the year
    // free.
    void criaComDados()
    {
        criaAno();
        Ligacao l(base_);
        executa(l.db(), "INSERT INTO configura (entidade, local, SMTPPassword) VALUES (' 001 ', 'Lisboa', 'segredo7')");
        executa(l.db(), "INSERT INTO plano (CODIGO, TITULO) VALUES ('01', 'Despesas')");
        executa(l.db(), "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Fornecedor Um')");
        executa(l.db(), "INSERT INTO ReqTrans (Numero) VALUES ('0000000001')");
    }

    // Sorted with capitals before small letters, so PUBL2026.bak comes before publ2026.db; the
    // tests compare the whole list in that order.
    QStringList ficheiros() const { return QDir(pasta()).entryList(QDir::Files, QDir::Name); }
    // The files of pasta() once the year's own (on a file year) are set
    // aside: what an operation left there.
    QStringList deixados() const
    {
        QStringList r = ficheiros();
        // SQLite keeps the -shm and -wal files beside a database while it is open, so they may be
        // present or not; removing a name that is not in the list does nothing.
        if (!anosNoServidor())
            for (const char* f : {"publ2026.db", "publ2026.db-shm", "publ2026.db-wal"})
                r.removeAll(QLatin1String(f));
        return r;
    }

    // Empty until criaAno() or the test sets it. On a server, tests that repair replace it with
    // the path comoAdministrador() gives, before they open anything else by it.
    QString base_;
};

TEST_F(UtilitariosTeste, ReparacaoGuardaCopiaEDeixaBaseQueAbre)
{
    criaComDados();
    // A server year's repair is its owner's: made by the administrator.
    if (anosNoServidor())
        base_ = comoAdministrador(base_);
    // Both leftovers are spelt in another letter case than the names the repair uses. On a file
    // year the listing below has neither spelling, so the old backup was replaced and the
    // temporary file removed; on a server both stay as they were.
    escreve(QDir(pasta()).filePath("publ2026.BAK"), "copia antiga");
    escreve(QDir(pasta()).filePath("TEMP.MMM"), "restos de uma falha");
    // The History row the repair writes must carry this user code, read back at the end of the
    // test.
    CodUtilizador = "01";
    NomeUtilizador = "ANA";

    const QString copia = Reparacao::repara(base_).copia;

    if (anosNoServidor()) {
        // The server keeps no backup of its own: nothing is written beside.
        EXPECT_EQ(copia, "");
        EXPECT_EQ(ficheiros(), QStringList({"TEMP.MMM", "publ2026.BAK"}));
    } else {
        // Listed before the copy or the year is opened again, since an open connection may add
        // files of its own.
        EXPECT_EQ(ficheiros(), QStringList({"PUBL2026.bak", "publ2026.db"}));
        EXPECT_EQ(QFileInfo(copia).fileName(), "PUBL2026.bak");
        Ligacao anterior(copia);
        EXPECT_EQ(Sql::texto(Sql::valor(anterior.db(), "SELECT NOME FROM fornecedor")), "Fornecedor Um");
        // The copy has no History row while the repaired year has one: it holds the year as it was
        // before the repair was recorded.
        EXPECT_FALSE(Sql::existe(anterior.db(), "SELECT 1 FROM History"));
    }
    Ligacao nova(base_);
    if (!anosNoServidor()) {
        EXPECT_EQ(Sql::texto(Sql::valor(nova.db(), "PRAGMA integrity_check")), "ok");
    }
    EXPECT_EQ(Sql::texto(Sql::valor(nova.db(), "SELECT NOME FROM fornecedor")), "Fornecedor Um");
    QSqlQuery q = executa(nova.db(), "SELECT utilizador, Observa, Accao FROM History");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "01");
    EXPECT_EQ(q.value(1).toString(), QString::fromUtf8("Reparação Base Dados"));
    EXPECT_EQ(q.value(2).toString(), QString::fromUtf8("Alteração"));
    EXPECT_FALSE(q.next());
}

// On a server the year's tables are tidied and their statistics renewed in
// place, and their indexes checked with amcheck where the server has it.
TEST_F(UtilitariosTeste, ReparacaoNoServidorLimpaEVerificaAsTabelas)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor";
    criaComDados();
    // Tidying and checking a server's tables is their owner's: run by the
    // server's administrator.
    base_ = comoAdministrador(base_);
    Reparacao::repara(base_);
    Ligacao l(base_);
    // PostgreSQL sets last_vacuum and last_analyze only for commands run by hand, not for its
    // automatic ones, so a table with both filled was treated by the repair.
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = 'publ' "
                                              "AND (last_vacuum IS NULL OR last_analyze IS NULL)")),
              0);
    // Keeps the zero above from passing on an empty schema: the year must really have its tables
    // there.
    EXPECT_GT(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = 'publ'")),
              20);
    // The repair must have installed amcheck exactly when the server offers it and the user is a
    // superuser. If either is lacking, the right side is false and the extension must be absent.
    EXPECT_EQ(Sql::existe(l.db(), "SELECT 1 FROM pg_extension WHERE extname = 'amcheck'"),
              Sql::existe(l.db(), "SELECT 1 FROM pg_available_extensions WHERE name = 'amcheck'") &&
                  Sql::sim(Sql::valor(l.db(), "SELECT rolsuper FROM pg_roles WHERE rolname = current_user")));
}

// At a workstation, whose server user owns none of the year's tables, the
// repair is refused before it asks to be confirmed, saying who can make it:
// nothing is checked, tidied or recorded as done.
TEST_F(UtilitariosTeste, ReparacaoNoServidorPeloPostoDizQuemAFaz)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor";
    criaComDados();
    // The path is the workstation's own, not passed through comoAdministrador() as in the other
    // repair tests; that is what brings the refusal.
    FicheiroBaseDados = base_;
    RespostasDialogo respostas;
    respostas.responde(1);
    EXPECT_FALSE(RecuperaBaseDados());
    // An answer of 1 was ready, so a confirmation box would have added a second text. Must be an
    // ASSERT, as the next lines index the list.
    ASSERT_EQ(respostas.textos().size(), 1) << respostas.textos().join(" / ").toStdString();
    EXPECT_TRUE(respostas.textos()[0].contains("não pode recuperar o ano 2026")) << respostas.textos()[0].toStdString();
    EXPECT_TRUE(respostas.textos()[0].contains("administrador do servidor")) << respostas.textos()[0].toStdString();
    Ligacao l(base_);
    EXPECT_FALSE(Sql::existe(l.db(), "SELECT 1 FROM History"));
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = 'publ' "
                                              "AND last_vacuum IS NOT NULL")),
              0);
}

// An index out of order (here: its ordering function changed under it) is
// found by amcheck and rebuilt from its table.
TEST_F(UtilitariosTeste, ReparacaoNoServidorReconstroiIndexadoDanificado)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor";
    criaComDados();
    base_ = comoAdministrador(base_);
    // Builds the comparison function of the index. With "<" and ">" it gives -1 for (1, 2), an
    // ascending order; with the two swapped it gives 1 for the same pair. CREATE OR REPLACE keeps
    // the function's identity, so the operator class goes on using it.
    const auto ordem = [](const char* menor, const char* maior) {
        return QStringLiteral("CREATE OR REPLACE FUNCTION publ.ordem_ensaio(a bigint, b bigint) RETURNS integer "
                              "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN a %1 b THEN -1 WHEN a %2 b THEN 1 "
                              "ELSE 0 END $$")
            .arg(QLatin1String(menor), QLatin1String(maior));
    };
    {
        Ligacao l(base_);
        executa(l.db(), ordem("<", ">"));
        executa(l.db(), "CREATE OPERATOR CLASS publ.ordem_ensaio FOR TYPE bigint USING btree AS OPERATOR 1 <, "
                        "OPERATOR 2 <=, OPERATOR 3 =, OPERATOR 4 >=, OPERATOR 5 >, "
                        "FUNCTION 1 publ.ordem_ensaio(bigint, bigint)");
        // At least two different values are needed for the order to be broken: the index stores 1,
        // 2, 3, and once the function is swapped each neighbour compares the wrong way round.
        for (int v : {3, 1, 2})
            executa(l.db(), "INSERT INTO movfor (valor) VALUES (?)", {v});
        executa(l.db(), "CREATE INDEX indice_ensaio ON movfor (valor publ.ordem_ensaio)");
        executa(l.db(), "CREATE EXTENSION IF NOT EXISTS amcheck SCHEMA public");
        // Swapped only after the index is built. PostgreSQL does not rebuild an index when its
        // function changes, so the stored order now contradicts the comparison.
        executa(l.db(), ordem(">", "<"));
    }
    // Opens and closes a connection at each call, so that none is left to block the repair between
    // the two checks.
    const auto verifica = [this] {
        Ligacao l(base_);
        executa(l.db(), "SELECT public.bt_index_check(CAST('publ.indice_ensaio' AS regclass))");
    };
    // Proves the damage is visible beforehand; without this, the check after the repair could pass
    // on an index that was never broken. The function stays swapped, so that later pass means the
    // index was built again in the new order.
    EXPECT_THROW(verifica(), ErroBD);
    Reparacao::repara(base_);
    EXPECT_NO_THROW(verifica());
}

TEST_F(UtilitariosTeste, ReparacaoComBaseEmUsoNadaMuda)
{
    criaComDados();
    if (anosNoServidor())
        base_ = comoAdministrador(base_);
    // Stays open to the end of the test: it is what keeps the year in use, and it reads History at
    // the end.
    Ligacao outra(base_);
    try {
        Reparacao::repara(base_);
        FAIL() << "reparou uma base em uso";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
    }
    // From the menu: on a server, the clerk reads that other workstations
    // hold the year.
    FicheiroBaseDados = base_;
    RespostasDialogo respostas;
    respostas.responde(1);
    EXPECT_FALSE(RecuperaBaseDados());
    // Text 0 is the confirmation, answered with 1, and text 1 the refusal. value(1) gives an empty
    // string when there is no second text, so the comparison fails instead of the test crashing.
    EXPECT_EQ(respostas.textos().value(1),
              QString("Ficheiro bloqueado por outro utilizador")
                  + (anosNoServidor() ? "\nHá outros postos de trabalho (ou outras janelas deste posto) ligados a este "
                                        "ano: a recuperação só pode ser feita quando mais nenhum o tiver aberto."
                                      : ""));
    EXPECT_FALSE(Sql::existe(outra.db(), "SELECT 1 FROM History"));
    EXPECT_TRUE(FicheiroAno::procura(pasta(), "PUBL2026.bak").isEmpty());
    EXPECT_TRUE(FicheiroAno::procura(pasta(), "temp.mmm").isEmpty());
}

TEST_F(UtilitariosTeste, ReparacaoQueFalhaDeixaOOriginalIntacto)
{
    SO_FICHEIRO("um ficheiro que não é base de dados");
    base_ = QDir(pasta()).filePath(FicheiroAno::nome(2026));
    // Has none of the header an SQLite file begins with, so it cannot be read as a database. The
    // bytes must come out unchanged, with no backup or temporary file beside them.
    const QByteArray lixo(8192, 'x');
    escreve(base_, lixo);
    EXPECT_THROW(Reparacao::repara(base_), ErroBD);
    EXPECT_EQ(conteudoFicheiro(base_), lixo);
    EXPECT_EQ(ficheiros(), QStringList({"publ2026.db"}));
}

TEST_F(UtilitariosTeste, RecuperacaoPedeConfirmacao)
{
    criaComDados();
    if (anosNoServidor())
        base_ = comoAdministrador(base_);
    FicheiroBaseDados = base_;
    {
        RespostasDialogo respostas; // the box closed without an answer
        QString pergunta;
        // Runs while the box is open, which is when its label can be read. Returning 0 stands for
        // closing it unanswered and must count as a no; the second round answers 1.
        respostas.responde([&pergunta](QDialog& d) {
            pergunta = d.findChild<QLabel*>("Label1")->text();
            return 0;
        });
        EXPECT_FALSE(RecuperaBaseDados());
        EXPECT_EQ(pergunta, QString::fromUtf8("Confirma a Reparação da Base de Dados ?"));
        EXPECT_EQ(respostas.titulos(), QStringList({QString::fromUtf8("Reparação")}));
    }
    EXPECT_TRUE(FicheiroAno::procura(pasta(), "PUBL2026.bak").isEmpty());
    // Each finished repair adds one History row, so the count goes from 0 after the refusal to 1
    // after the confirmed one. The connection is closed before the count returns, leaving the year
    // free for the repair.
    const auto reparacoes = [this] {
        Ligacao l(base_);
        return Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM History"));
    };
    EXPECT_EQ(reparacoes(), 0);

    RespostasDialogo respostas;
    respostas.responde(1);
    EXPECT_TRUE(RecuperaBaseDados());
    EXPECT_EQ(respostas.textos().last(), QString::fromUtf8("Recuperação Terminada com Sucesso ."));
    EXPECT_EQ(FicheiroAno::procura(pasta(), "PUBL2026.bak").isEmpty(), anosNoServidor());
    EXPECT_EQ(reparacoes(), 1);
}

TEST_F(UtilitariosTeste, ExportacaoSemTabelasRetiradasNemPasswordDoCorreio)
{
    criaComDados();
    Ligacao aberta(base_); // other windows keep the year open meanwhile
    const QString exportado = ExportacaoIntegracao::exporta(base_, pasta());
    // The ending is the entidade of configura with its spaces trimmed: ' 001 ' gives Export.001.
    EXPECT_EQ(QFileInfo(exportado).fileName(), "Export.001");
    EXPECT_EQ(QFileInfo(exportado).absolutePath(), QFileInfo(pasta()).absoluteFilePath());
    EXPECT_EQ(deixados(), QStringList({"Export.001"}));
    // Searches the raw bytes and not just the column: SQLite can leave an overwritten value in
    // unused space of the file, where a query would not show it.
    EXPECT_FALSE(conteudoFicheiro(exportado).contains("segredo7"));
    {
        // Confined to this block so that the export is closed before the second one replaces it.
        Ligacao l(exportado);
        const QStringList tabelas = Esquema::tabelas(l.db());
        for (const char* t : {"bancos", "cambios", "familias", "folhaexcel", "folhaobs", "fornecedor", "history",
                              "ligacao", "linreq", "movreq", "planoexcel", "recibos", "situacoes", "tabiva",
                              "tabpostal", "tiposmov", "utilizadores"})
            EXPECT_FALSE(tabelas.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
        for (const char* t : {"configura", "plano", "movplano", "movfor", "movfolha", "centrocusto", "docdesp",
                              "ReqTrans", "Ilhas", "FolhaTexto"})
            EXPECT_TRUE(tabelas.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
        EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "SELECT SMTPPassword FROM configura")), "");
        EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "SELECT TITULO FROM plano")), "Despesas");
        EXPECT_TRUE(Sql::existe(l.db(), "SELECT 1 FROM ReqTrans"));
    }
    // The password is emptied only in the export; the year itself keeps it.
    EXPECT_EQ(Sql::texto(Sql::valor(aberta.db(), "SELECT SMTPPassword FROM configura")), "segredo7");

    // A second export replaces the first.
    executa(aberta.db(), "INSERT INTO plano (CODIGO, TITULO) VALUES ('02', 'Receitas')");
    // Same year, code and folder, so the file has the same path. Two rows, '01' and '02', show a
    // fresh copy; adding to the first export would not give 2.
    ExportacaoIntegracao::exporta(base_, pasta());
    Ligacao l(exportado);
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM plano")), 2);
}

TEST_F(UtilitariosTeste, ExportacaoSemConfiguracaoNaoDeixaFicheiros)
{
    criaAno();
    FicheiroBaseDados = base_;
    PastaDados = pasta();
    RespostasDialogo respostas;
    EXPECT_FALSE(ExportaIntegracao());
    EXPECT_EQ(respostas.textos(), QStringList({QString::fromUtf8("Não existe o registo de configuração !")}));
    {
        Ligacao l(base_);
        // The code becomes the ending of a file name, and this one holds a path separator, so the
        // export must refuse it with an error instead of writing.
        executa(l.db(), "INSERT INTO configura (entidade) VALUES ('../x')");
    }
    EXPECT_THROW(ExportacaoIntegracao::exporta(base_, pasta()), ErroBD);
    EXPECT_EQ(deixados(), QStringList());
}

// What only a year's file can undergo is refused on a server year with the
// reason, and leaves nothing behind.
TEST_F(UtilitariosTeste, AnoNoServidorRecusaOQueSoUmFicheiroFaz)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Só num ano no servidor: num ficheiro cada operação faz-se";
    QSqlDatabase& db = criaBaseAno();
    const QString copia = QDir(pasta()).filePath("copia.db");
    const QString motivo = " só é possível num ano guardado em ficheiro neste computador: este ano está num servidor.";
    // Each operacao is the exact start of the error's text, completed by motivo. Constructing
    // LigacaoExclusiva is already the whole operation in the first case, as the refusal comes from
    // its constructor.
    const struct {
        const char* operacao;
        std::function<void()> faz;
    } casos[] = {
        {"Esta operação, que precisa da base de dados só para si,", [&] { LigacaoExclusiva so(caminhoBase()); }},
        {"A cópia da base de dados", [&] { CopiaBase::guardaCopia(db, copia); }},
    };
    for (const auto& c : casos) {
        try {
            c.faz();
            ADD_FAILURE() << c.operacao << ": feita";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida) << c.operacao;
            EXPECT_EQ(e.detalhe(), QString::fromUtf8(c.operacao) + motivo);
        }
    }
    // A server year has no file of its own in pasta(), so the folder must be completely empty,
    // without even a partial copia.db.
    EXPECT_EQ(ficheiros(), QStringList());
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM plano")), 0); // the year still answers
}
