/*
 * Checks, against a throwaway year database, three services and the two windows that use them:
 * rewriting the codes of a whole heading prefix, making a dated safety copy of the year, and
 * moving sheets or commitments to another heading and cost centre. A common fixture opens the
 * database and supplies insert and read helpers; two fixtures derived from it fill in sample rows,
 * one for the recoding and one for the moves. The tests call a service or drive a window, then
 * compare whole columns or joined rows with the expected state. Failures are provoked through
 * listeners on named stopping points or through forced refusals on a table, to show that an
 * interrupted change leaves the data as it was. Listeners outlive the call they were set for, so
 * each test that sets one also takes it away.
 */
#include "BaseTeste.h"
#include "EscutaPontos.h"
#include "FalhaForcada.h"
#include "ProxyCorte.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "app/RegistaPrograma.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/MainMod.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "masterfiles/AlteracaoPlano.h"
#include "masterfiles/CopiaDatada.h"
#include "masterfiles/MudancaRubricas.h"
#include "masterfiles/ui/frmAlteraPlano.h"
#include "masterfiles/ui/frmMudaContas.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <memory>

using MudancaRubricas::Modo;

namespace {

// Base of the fixtures below. The helpers write and read through db, so a test can point db at
// another connection and reuse the same readers on it, as the copy test does.
class AlteracaoRubricas : public BaseTeste {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the year database is created on top of it;
        // derived fixtures insert their rows after this has run.
        BaseTeste::SetUp();
        db = &criaBaseAno();
    }
    void insere(const QString& sql, const QVariantList& v = {}) { Sql::executa(*db, sql, v); }
    void rubrica(const QString& codigo, const QString& tipo = "M")
    {
        insere("INSERT INTO plano (CODIGO, TIPOCONTA, TITULO) VALUES (?, ?, ?)", {codigo, tipo, "T " + codigo});
    }
    void centro(const QString& codigo)
    {
        insere("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES (?, ?)", {codigo, "D " + codigo});
    }
    // Inserts one movement with fixed dates: the sheet's date is 2026-03-02 and the movement's own
    // is 2026-03-01, so a search result shows which of the two it took. Amounts are whole numbers
    // of ten-thousandths: 10000 reads as 1 and 700 as 0.07.
    void movimento(const QString& rub, const QString& cc, const QString& nat, const QString& folha, qint64 valor,
                   const QString& tipo = "FT", const QString& numero = "1", const QString& situacao = "P",
                   int cativoAuto = 0)
    {
        insere("INSERT INTO movfor (rubrica, centrocusto, natureza, folhanum, datafolha, valor, tipo, numero, "
               "situacao, CativoAutomatico, data) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               {rub, cc, nat, folha, "2026-03-02", valor, tipo, numero, situacao, cativoAuto, "2026-03-01"});
    }
    // Every heading code of a table, in order.
    QStringList codigos(const QString& tabela, const QString& campo = "rubrica")
    {
        QStringList r;
        // Table and column names cannot be bound as parameters, so they are spliced into the text;
        // pass literals from the tests. Ordering by rowid gives the order of insertion, which
        // updating a code does not disturb, so expected lists keep their positions after a
        // recoding.
        QSqlQuery q = Sql::executa(*db, QString("SELECT %2 FROM %1 ORDER BY rowid").arg(tabela, campo));
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // Runs a query and gives one string per row, its columns joined by a bar. A row such as ('A1',
    // '02.01.01', '2') becomes "A1|02.01.01|2".
    QStringList linhas(const QString& sql)
    {
        QStringList r;
        QSqlQuery q = Sql::executa(*db, sql);
        while (q.next()) {
            QStringList c;
            // A Null and an empty text both come out as an empty piece here. A query that must
            // tell them apart has to do so itself, for instance with coalesce.
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            r << c.join('|');
        }
        return r;
    }
    // Points to the database criaBaseAno returns and is not deleted here. It is null until SetUp
    // has run.
    QSqlDatabase* db = nullptr;
};

// A small year: a chapter 01.02 with its headings and rows in every table
// that holds heading codes, and rows under other headings beside them.
class Recodificacao : public AlteracaoRubricas {
protected:
    void SetUp() override
    {
        AlteracaoRubricas::SetUp();
        for (const char* c : {"01", "01.02", "01.02.01", "01.02.01.010101.A", "01.03.01", "02.02.01"})
            rubrica(c, "M");
        const QString mov = "01.02.01.010101.A";
        // Three cases for every table: a heading in the chart under 01.02, a heading in the chart
        // outside it, and 01.02.99, which begins with 01.02 but is not in the chart. The order of
        // insertion is the order the tests expect back.
        for (const QString& r : {mov, QString("01.03.01"), QString("01.02.99")}) {
            insere("INSERT INTO movplano (conta, centrocusto, valor) VALUES (?, '1', 1)", {r});
            insere("INSERT INTO movfor (rubrica) VALUES (?)", {r});
            insere("INSERT INTO movfolha (conta) VALUES (?)", {r});
            insere("INSERT INTO folhaobs (rubrica, numfolha) VALUES (?, '1')", {r});
            insere("INSERT INTO recibos (rubrica, numfolha) VALUES (?, '1')", {r});
            insere("INSERT INTO ligacao (rubrica, folhanum) VALUES (?, '1')", {r});
        }
        // A table that also holds a heading code but stays out of the list below, because the
        // recoding is expected to leave it alone.
        insere("INSERT INTO docdesp (rubrica) VALUES (?)", {mov});
    }
    // Each entry is a table and its heading column, split at the bar with section(). The column is
    // called conta in two of the tables and rubrica in the others.
    const QStringList tabelas{"movplano|conta", "movfor|rubrica",  "movfolha|conta",
                              "folhaobs|rubrica", "recibos|rubrica", "ligacao|rubrica"};
    // The whole state the recoding may touch.
    QStringList estado()
    {
        QStringList r = codigos("plano", "CODIGO");
        for (const QString& t : tabelas)
            r << codigos(t.section('|', 0, 0), t.section('|', 1, 1));
        r << codigos("docdesp");
        return r;
    }
};

// The lengths are compared before emptiness is looked at: an empty origin with destination "1"
// gets the message about size, and the message about filling in appears when both are empty.
// "01.02" against "1.02" is 5 characters against 4. No value returned means the pair is accepted.
TEST(RecusaRecodificacao, TamanhosEVazio)
{
    EXPECT_EQ(AlteracaoPlano::recusa("01.02", "1.02"), "A Origem e o Destino Tem que ser do mesmo tamanho!");
    EXPECT_EQ(AlteracaoPlano::recusa("", ""), "Tem que preencher a origem e o destino!");
    EXPECT_EQ(AlteracaoPlano::recusa("", "1"), "A Origem e o Destino Tem que ser do mesmo tamanho!");
    EXPECT_FALSE(AlteracaoPlano::recusa("01.02", "01.05"));
}

TEST_F(Recodificacao, ReescreveOPlanoEAsSeisTabelasPelasRubricasDoPlano)
{
    // The result counts chart headings, not rows rewritten elsewhere: 01.02, 01.02.01 and
    // 01.02.01.010101.A make 3.
    EXPECT_EQ(AlteracaoPlano::recodifica(*db, "01.02", "01.05"), 3);
    EXPECT_EQ(codigos("plano", "CODIGO"),
              QStringList({"01", "01.05", "01.05.01", "01.05.01.010101.A", "01.03.01", "02.02.01"}));
    // A row under a code not in the chart keeps it, though it begins with the origin.
    for (const QString& t : tabelas)
        EXPECT_EQ(codigos(t.section('|', 0, 0), t.section('|', 1, 1)),
                  QStringList({"01.05.01.010101.A", "01.03.01", "01.02.99"}))
            << t.toStdString();
    // docdesp keeps the old code even though that code has just left the chart.
    EXPECT_EQ(codigos("docdesp"), QStringList{"01.02.01.010101.A"});
    EXPECT_EQ(Sql::valor(*db, "SELECT count(*) FROM History").toInt(), 0);
}

// The origin is a plain run of leading characters, matched with case against the chart. The rows
// of the other tables then follow the chart heading they belong to, by the looser comparison of
// their own column.
TEST_F(Recodificacao, PrefixoExactoComMaiusculasENaoAcabadoNumPonto)
{
    rubrica("ab.1");
    insere("INSERT INTO movfor (rubrica) VALUES ('AB.1')"); // the heading as the column finds it
    EXPECT_EQ(AlteracaoPlano::recodifica(*db, "AB", "CD"), 0); // case counts: "ab.1" is not taken
    // One chart heading, ab.1, is taken. The movement stored as AB.1 follows it and ends as cd.1,
    // with the case of the new code.
    EXPECT_EQ(AlteracaoPlano::recodifica(*db, "ab", "cd"), 1);
    EXPECT_EQ(codigos("movfor").last(), "cd.1");
    // The origin may stop in the middle of a segment: "01.0" takes 01.02, 01.02.01,
    // 01.02.01.010101.A and 01.03.01, hence 4. The heading 01 is shorter than the origin and
    // stays.
    EXPECT_EQ(AlteracaoPlano::recodifica(*db, "01.0", "07.0"), 4);
    EXPECT_TRUE(codigos("plano", "CODIGO").contains("07.03.01"));
    const QStringList antes = estado();
    EXPECT_EQ(AlteracaoPlano::recodifica(*db, "xx", "yy"), 0);
    // Recoding a prefix to itself is accepted and still counts the 4 headings now under 07,
    // without a clash of a code with itself and with the state unchanged.
    EXPECT_EQ(AlteracaoPlano::recodifica(*db, "07", "07"), 4);
    EXPECT_EQ(estado(), antes);
}

TEST_F(Recodificacao, CodigoQueColideOuFalhaAMeioNaoMudaNada)
{
    const QStringList antes = estado();
    // 01.03.01 becomes 02.03.01... no clash; 01.02.01 -> 02.02.01 clashes.
    try {
        // The new code 02.02.01 is already in the chart, so the unique key stops the change. FAIL
        // covers the case where no error comes at all, which the catch alone would let pass.
        AlteracaoPlano::recodifica(*db, "01", "02");
        FAIL() << "sem erro";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
    // Headings that would not have clashed, such as 01.03.01, must be back as well: the recoding
    // is one unit.
    EXPECT_EQ(estado(), antes);

    // Stopped after the third table has been rewritten.
    int vistos = 0;
    // The listener is called at every stopping point, so it picks the recoding's own and counts
    // them, throwing at the third. The call returns the listener that was there before, which is
    // put back below; left in place, it would hold a reference to a local that is gone once the
    // test ends.
    const auto anterior = PontoParagem::escuta([&](const char* ponto) {
        if (QByteArray(ponto) == "recodificacao.tabela" && ++vistos == 3)
            throw ErroBD(ErroBD::ErroIO, "interrompido");
    });
    EXPECT_THROW(AlteracaoPlano::recodifica(*db, "01.02", "01.05"), ErroBD);
    PontoParagem::escuta(anterior);
    EXPECT_EQ(estado(), antes);

    // A table that refuses the change.
    FalhaForcada recusa(*db, "BEFORE UPDATE", "ligacao");
    // Same rule with the failure coming from the database instead of a stopping point. It also
    // shows that the connection takes new work after the two undone attempts.
    EXPECT_THROW(AlteracaoPlano::recodifica(*db, "01.02", "01.05"), ErroBD);
    EXPECT_EQ(estado(), antes);
}

// The date is written in the given format, the characters that cannot stand in a file name (slash,
// backslash and colon) become hyphens, and the file name of the base follows with its folder
// dropped. A dot is kept, so yyyy.MM.dd gives 2006.11.30publ2006.db.
TEST(NomeCopiaDatada, DataRegionalSeguidaDaBase)
{
    const QDate dia(2006, 11, 30);
    EXPECT_EQ(CopiaDatada::nome(dia, "dd-MM-yyyy", "publ2006.db"), "30-11-2006publ2006.db");
    EXPECT_EQ(CopiaDatada::nome(dia, "dd/MM/yyyy", "publ2006.db"), "30-11-2006publ2006.db");
    EXPECT_EQ(CopiaDatada::nome(dia, "yyyy.MM.dd", "/x/publ2006.db"), "2006.11.30publ2006.db");
    EXPECT_EQ(CopiaDatada::nome(dia, "dd\\MM:yyyy", "publ2006.db"), "30-11-2006publ2006.db");
}

TEST_F(AlteracaoRubricas, CopiaDatadaUmaPorDiaSoDoDono)
{
    rubrica("01.02");
    const QDate hoje(2026, 5, 4);
    const QString copia = CopiaDatada::faz(*db, pasta(), hoje, "dd/MM/yyyy", "publ2026.db");
    EXPECT_EQ(QFileInfo(copia).fileName(), "04-05-2026publ2026.db");
    // Masking with the three flags must leave nothing: no reading by group or others and no
    // writing by group.
    EXPECT_EQ(QFile::permissions(copia) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
    // An empty name, not an error, says that the day's copy was already there. The next day has
    // another file name, so a new copy is made.
    EXPECT_EQ(CopiaDatada::faz(*db, pasta(), hoje, "dd/MM/yyyy", "publ2026.db"), "");
    EXPECT_FALSE(CopiaDatada::faz(*db, pasta(), hoje.addDays(1), "dd/MM/yyyy", "publ2026.db").isEmpty());
    {
        // The inner block closes the connection to the copy before the test goes on.
        Ligacao l(copia);
        EXPECT_EQ(Sql::valor(l.db(), "SELECT CODIGO FROM plano").toString(), "01.02");
    }
    // The folder does not exist, so the copy for this same day is not found there and has to be
    // attempted. The failure is thrown, which keeps it apart from the empty name of a copy already
    // made.
    EXPECT_THROW(CopiaDatada::faz(*db, pasta() + "/nao/existe", hoje, "dd-MM-yyyy", "publ2026.db"), ErroBD);
}

// The copy opens as a year file and holds the year's rows as they were:
// codes, texts beyond ASCII, amounts, Nulls and dates, in the year's row
// order, every table of the layout there; a copy that fails on the way
// leaves no file, not even its scratch.
TEST_F(AlteracaoRubricas, CopiaDatadaAbreComoAnoComAsMesmasLinhas)
{
    // 01.02 goes in before 01.01, so a copy that sorted rows by code instead of keeping their
    // order would be noticed.
    rubrica("01.02");
    rubrica("01.01", "G");
    centro("1");
    // An amount beyond 32 bits, with a negative one after it, so that a narrowing or a lost sign
    // on the way to the copy would show.
    movimento("01.02", "1", "F", "0000000007", 123456789012LL, "FT", "A1");
    movimento("01.01", "1", "S", "0000000008", -5, "FT", "A2");
    insere("INSERT INTO plano (CODIGO, TITULO) VALUES ('03', ?)", {QString::fromUtf8("Ação Çé")});
    insere("INSERT INTO configura (entidade, local) VALUES ('001', NULL)");
    const QStringList consultas = {
        "SELECT CODIGO, TIPOCONTA, TITULO FROM plano ORDER BY rowid",
        "SELECT CODIGO, DESCRICAO FROM centrocusto ORDER BY rowid",
        "SELECT rubrica, centrocusto, natureza, folhanum, datafolha, valor, numero, situacao, data FROM movfor "
        "ORDER BY rowid",
        "SELECT entidade, coalesce(local, 'nulo') FROM configura ORDER BY rowid",
    };
    // The year's answers are taken before the copy is made and compared afterwards with the same
    // queries run on the copy.
    QStringList noAno;
    for (const QString& c : consultas)
        noAno << linhas(c).join('/');
    const QStringList tabelasAno = Esquema::tabelas(*db);

    const QString copia = CopiaDatada::faz(*db, pasta(), QDate(2026, 5, 4), "dd/MM/yyyy", "publ2026.db");
    ASSERT_FALSE(copia.isEmpty());
    {
        Ligacao l(copia);
        EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "PRAGMA integrity_check")), "ok");
        // linhas() reads through db, so db is pointed at the copy for these comparisons. It has to
        // be put back before the block ends, because the connection it points to is closed there.
        QSqlDatabase* ano = db;
        db = &l.db();
        for (qsizetype i = 0; i < consultas.size(); ++i)
            EXPECT_EQ(linhas(consultas[i]).join('/'), noAno[i]) << consultas[i].toStdString();
        // Amounts stay integers in the copy.
        EXPECT_EQ(Sql::valor(l.db(), "SELECT typeof(valor) FROM movfor WHERE numero = 'A1'").toString(), "integer");
        QStringList tabelasCopia = Esquema::tabelas(l.db());
        QStringList esperadas = tabelasAno;
        // Table names are compared without regard to case or order: both lists are lowered and
        // sorted. The loop goes through pointers so that it changes the lists themselves and not
        // copies.
        for (QStringList* t : {&tabelasCopia, &esperadas}) {
            for (QString& n : *t)
                n = n.toLower();
            t->sort();
        }
        EXPECT_EQ(tabelasCopia, esperadas);
        db = ano;
    }

    // Failing after the first table: no copy, no scratch.
    struct Falha {
        // Throws a full-disk error at whichever of two points is reached, one met as tables are
        // copied and one named for the written copy. Either is enough to stop the copy before it
        // is complete.
        Falha()
        {
            PontoParagem::escuta([](const char* p) {
                if (QByteArray(p) == "copia.servidor.tabela" || QByteArray(p) == "copiadatada.escrita")
                    throw ErroBD(ErroBD::DiscoCheio, "disco cheio");
            });
        }
        // Removing the listener in the destructor covers an early exit from the test too;
        // otherwise later tests would meet the same error.
        ~Falha() { PontoParagem::escuta({}); }
    } falha;
    // The copy of the 4th made above is in this list and must stay. The failing attempt uses the
    // 5th, since for the 4th the call would return an empty name without copying anything.
    const QStringList antes = QDir(pasta()).entryList(QDir::Files);
    EXPECT_THROW(CopiaDatada::faz(*db, pasta(), QDate(2026, 5, 5), "dd/MM/yyyy", "publ2026.db"), ErroBD);
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), antes);
}

// What another station writes while the copy is being made is wholly out of
// it: the copy is the year at one moment.
TEST_F(AlteracaoRubricas, CopiaDatadaNaoApanhaOQueSeEscreveEntretanto)
{
    rubrica("01.02");
    // Counts the visits to the copying point so that the other station writes once, not once for
    // each table.
    int escritas = 0;
    struct Escuta {
        explicit Escuta(PontoParagem::Escuta e) { PontoParagem::escuta(std::move(e)); }
        ~Escuta() { PontoParagem::escuta({}); }
    } escuta([&](const char* p) {
        // The count goes up when the point's name matches, because the second condition is
        // evaluated in that case alone. The first match reads 0 and goes on to write; later ones
        // read 1 or more and return.
        if (QByteArray(p) != "copia.servidor.tabela" || escritas++)
            return;
        // A connection of its own plays the other station. Its inserts are made while the copy is
        // under way, into two tables, so the check does not hang on which table is copied first.
        Ligacao outra(caminhoBase());
        Sql::executa(outra.db(), "INSERT INTO plano (CODIGO, TITULO) VALUES ('09', 'Entretanto')");
        Sql::executa(outra.db(), "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('9', 'Entretanto')");
    });
    const QString copia = CopiaDatada::faz(*db, pasta(), QDate(2026, 5, 4), "dd/MM/yyyy", "publ2026.db");
    ASSERT_FALSE(copia.isEmpty());
    Ligacao l(copia);
    // The year itself now has two headings and one cost centre. The copy must have the one heading
    // from before and no cost centre; a mix would mean that its tables were read at different
    // moments.
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM plano")), 1);
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM centrocusto")), 0);
}

// A server year's copy reads it in one transaction that waits while the
// file writes each batch of rows: the server's bound on an idle
// transaction does not end it. Here the bound made short and the copy held
// past it at a table.
TEST_F(AlteracaoRubricas, CopiaDatadaParadaAlemDoLimiteDeTransaccaoOciosa)
{
    SO_SERVIDOR("o limite do servidor às transacções paradas");
    rubrica("01.02");
    constexpr int Limite = 1000;
    // Set before the connection below is opened, so that connection starts under the short bound;
    // the one in db was opened earlier, by SetUp. The object stays alive for the whole copy.
    const LimiteOciosaEnsaio curto(Limite);
    Ligacao ano(caminhoBase());
    int tabelas = 0;
    // Holds the copy once, at the first table, for 2000 ms against a bound of 1000 ms. Later
    // tables pass without a wait, so the test takes one pause whatever their number.
    const EscutaPontos pontos([&tabelas](const char* p) {
        // Past the bound: the wait is what is tested.
        if (QByteArray(p) == "copia.servidor.tabela" && tabelas++ == 0)
            QThread::msleep(2 * Limite);
    });
    const QString copia = CopiaDatada::faz(ano.db(), pasta(), QDate(2026, 5, 4), "dd/MM/yyyy", "publ2026.db");
    ASSERT_FALSE(copia.isEmpty());
    // More than one table visited shows that copying went on after the pause instead of ending
    // there.
    EXPECT_GT(tabelas, 1);
    Ligacao l(copia);
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM plano")), 1);
}

// Sheet 0000000007 of suppliers and salary sheet 0000000007 under one heading.
class Mudanca : public AlteracaoRubricas {
protected:
    void SetUp() override
    {
        AlteracaoRubricas::SetUp();
        // Type M marks the headings a movement may be posted to. The two added next, of types B
        // and I, exist so that a destination can be refused.
        for (const char* c : {"01.01.01", "02.01.01", "03.01.01"})
            rubrica(c, "M");
        rubrica("02", "B");
        rubrica("02.01", "I");
        centro("1");
        centro("2");
        // One number serves several groups, so changing a sheet by its number alone would also
        // move rows of the other nature or of the other cost centre.
        const QString f = "0000000007";
        movimento("01.01.01", "1", "F", f, 10000, "FT", "A1");
        movimento("01.01.01", "1", "F", f, 25000, "FT", "A2");
        movimento("01.01.01", "1", "O", f, 5000, "OR", "S1");
        movimento("01.01.01", "2", "F", f, 1000, "FT", "A3");
        movimento("03.01.01", "1", "F", "0000000008", 1000, "FT", "A4");
        // The supplier sheet is identified in numfolha and the salary sheet in numord, each with
        // the other column empty. The tests tell the two rows apart by this.
        insere("INSERT INTO movfolha (numfolha, numord, conta, centrocusto) VALUES (?, '', '01.01.01', '1')", {f});
        insere("INSERT INTO movfolha (numfolha, numord, conta, centrocusto) VALUES ('', ?, '01.01.01', '1')", {f});
        insere("INSERT INTO folhaobs (numfolha, rubrica, fornecedor) VALUES (?, '01.01.01', 'X')", {f});
        insere("INSERT INTO recibos (numfolha, rubrica, fornecedor) VALUES (?, '01.01.01', 'Y')", {f});
        // One link for each cost centre of the same sheet and heading, so that moving centre 1
        // must leave the link of centre 2.
        insere("INSERT INTO ligacao (folhanum, rubrica, centrocusto) VALUES (?, '01.01.01', '1')", {f});
        insere("INSERT INTO ligacao (folhanum, rubrica, centrocusto) VALUES (?, '01.01.01', '2')", {f});
    }
    // Renders each result as nature, number, date, total, heading and cost centre. The default
    // filter is empty and lets every group through.
    QStringList grupos(Modo modo, const MudancaRubricas::Filtro& f = {})
    {
        QStringList r;
        for (const auto& c : MudancaRubricas::pesquisa(*db, modo, f))
            r << QStringList{MudancaRubricas::textoNatureza(modo, c), c.numero, c.data, c.valor.paraTexto(),
                             c.rubrica.toString(), c.centroCusto.toString()}
                     .join('|');
        return r;
    }
};

TEST_F(Mudanca, PesquisaDasFolhasUmaLinhaPorGrupoComASoma)
{
    // A group is one nature, sheet, heading and cost centre. A1 and A2 fall together, 10000 +
    // 25000 = 35000, shown as 3.5; S1 differs in nature and A3 in cost centre, so each has its own
    // line. The tests below index this list, so its order matters to them.
    EXPECT_EQ(grupos(Modo::Executados),
              QStringList({"Fornecedores|0000000007|2026-03-02|3.5|01.01.01|1",
                           "Ordenados|0000000007|2026-03-02|0.5|01.01.01|1",
                           "Fornecedores|0000000007|2026-03-02|0.1|01.01.01|2",
                           "Fornecedores|0000000008|2026-03-02|0.1|03.01.01|1"}));
    // The filter's fields are heading prefix, cost centre and sheet number, in that order, and an
    // empty one does not restrict. "01" with centre 2 leaves the group of A3.
    EXPECT_EQ(grupos(Modo::Executados, {"01", "2", ""}).size(), 1);
    EXPECT_EQ(grupos(Modo::Executados, {"", "", "0000000008"}).size(), 1);
    EXPECT_TRUE(grupos(Modo::Executados, {"04", "", ""}).isEmpty());
}

TEST_F(Mudanca, PesquisaDosCativos)
{
    // Two automatic commitments that differ in number, amount and situation: the one in C must be
    // listed and the one in P must not. The two requisition rows that follow share a number, to be
    // added up.
    movimento("01.01.01", "1", "", "", 700, "CA", "9", "C", 1);
    movimento("01.01.01", "1", "", "", 800, "CA", "10", "P", 1);
    movimento("01.01.01", "1", "F", "", 300, "RE", "R1", "C");
    movimento("01.01.01", "1", "F", "", 200, "RE", "R1", "P");
    const auto autos = MudancaRubricas::pesquisa(*db, Modo::CativosAutomaticos, {});
    ASSERT_EQ(autos.size(), 1);
    EXPECT_EQ(autos[0].numero, "CA - 9");
    EXPECT_GT(autos[0].record, 0);
    // Both situations enter the requisition's total: 300 + 200 = 500, shown as 0.05. The date is
    // the movement's own, 2026-03-01, and not the sheet date of the day after.
    EXPECT_EQ(grupos(Modo::CativosRequisicoes), QStringList{"Requisições|R1|2026-03-01|0.05|01.01.01|1"});
}

TEST_F(Mudanca, DestinoVerificadoComoAoSairDosCampos)
{
    rubrica("02.01.02", "m"); // not a movement heading: its kind is compared exactly
    struct Caso {
        QString rubrica, cc;
        std::optional<QString> recusa;
    };
    // The cases follow the order of the checks: heading missing, cost centre missing, heading not
    // in the chart, heading not of type M, cost centre not on file. A lone space counts as
    // missing, while spaces around a good code are tolerated. The last case has no message, which
    // means accepted.
    const Caso casos[] = {
        {"", "1", "Tem que introduzir a conta!"},
        {"02.01.01", " ", "Tem que introduzir o centro de custo!"},
        {"09", "1", "Rúbrica Inexistente...!"},
        {"02", "1", "Só pode utilizar Contas de Movimento !"},
        {"02.01", "1", "Só pode utilizar Contas de Movimento !"},
        {"02.01.02", "1", "Só pode utilizar Contas de Movimento !"},
        {"02.01.01", "9", "Centro de Custo Inexistente...!"},
        {" 02.01.01 ", "2", std::nullopt},
    };
    for (Caso c : casos)
        EXPECT_EQ(MudancaRubricas::verificaDestino(*db, c.rubrica, c.cc), c.recusa) << c.rubrica.toStdString();
}

TEST_F(Mudanca, FolhaDeFornecedoresMudaOQueEDaFolhaENadaDosOrdenados)
{
    auto c = MudancaRubricas::pesquisa(*db, Modo::Executados, {});
    // Index 0 is the supplier group of centre 1, with A1 and A2. Both destination fields must be
    // filled for a row to be processed.
    c[0].rubricaDestino = "02.01.01";
    c[0].centroCustoDestino = "2";
    c[1].rubricaDestino = "02.01.01"; // without a cost centre: passed over
    // The result counts groups processed, not movements: A1 and A2 both change and the answer is
    // 1.
    EXPECT_EQ(MudancaRubricas::processa(*db, Modo::Executados, c), 1);
    // S1 has the same sheet number but is a salary movement, and A3 is on the same sheet under
    // centre 2; both must stay.
    EXPECT_EQ(linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record"),
              QStringList({"A1|02.01.01|2", "A2|02.01.01|2", "S1|01.01.01|1", "A3|01.01.01|2",
                           "A4|03.01.01|1"}));
    EXPECT_EQ(linhas("SELECT numfolha, numord, conta, centrocusto FROM movfolha ORDER BY rowid"),
              QStringList({"0000000007||02.01.01|2", "|0000000007|01.01.01|1"}));
    // These two tables have a single row for the sheet, inserted without a cost centre, and it
    // follows the supplier group to the new heading.
    EXPECT_EQ(codigos("folhaobs"), QStringList{"02.01.01"});
    EXPECT_EQ(codigos("recibos"), QStringList{"02.01.01"});
    EXPECT_EQ(linhas("SELECT rubrica, centrocusto FROM ligacao ORDER BY rowid"),
              QStringList({"02.01.01|2", "01.01.01|2"}));
}

TEST_F(Mudanca, FolhaDeOrdenadosMudaSoOsSeusMovimentosELinhas)
{
    auto c = MudancaRubricas::pesquisa(*db, Modo::Executados, {});
    // Guards the index: if the order of the search changed, the test would stop here instead of
    // checking the wrong group.
    ASSERT_EQ(MudancaRubricas::textoNatureza(Modo::Executados, c[1]), "Ordenados");
    c[1].rubricaDestino = "02.01.01";
    c[1].centroCustoDestino = "2";
    EXPECT_EQ(MudancaRubricas::processa(*db, Modo::Executados, c), 1);
    EXPECT_EQ(linhas("SELECT numero, rubrica FROM movfor WHERE rubrica = '02.01.01'"), QStringList{"S1|02.01.01"});
    EXPECT_EQ(linhas("SELECT numord, conta FROM movfolha WHERE conta = '02.01.01'"),
              QStringList{"0000000007|02.01.01"});
    // Observations, receipts and links carry the same number 0000000007 but belong to the supplier
    // sheet, so a salary sheet must not touch them.
    EXPECT_EQ(codigos("folhaobs"), QStringList{"01.01.01"});
    EXPECT_EQ(codigos("recibos"), QStringList{"01.01.01"});
    EXPECT_EQ(codigos("ligacao"), QStringList({"01.01.01", "01.01.01"}));
}

TEST_F(Mudanca, CativosMudamOsSeusMovimentosSemLigacoes)
{
    movimento("01.01.01", "1", "", "", 700, "CA", "9", "C", 1);
    movimento("01.01.01", "1", "F", "", 300, "RE", "R1", "C");
    // A link that carries the requisition's number, put there to show that the move leaves it
    // alone.
    insere("INSERT INTO ligacao (reqnum, rubrica, centrocusto) VALUES ('R1', '01.01.01', '1')");
    auto a = MudancaRubricas::pesquisa(*db, Modo::CativosAutomaticos, {});
    a[0].rubricaDestino = "02.01.01";
    a[0].centroCustoDestino = "2";
    EXPECT_EQ(MudancaRubricas::processa(*db, Modo::CativosAutomaticos, a), 1);
    auto r = MudancaRubricas::pesquisa(*db, Modo::CativosRequisicoes, {});
    r[0].rubricaDestino = "03.01.01";
    r[0].centroCustoDestino = "2";
    EXPECT_EQ(MudancaRubricas::processa(*db, Modo::CativosRequisicoes, r), 1);
    EXPECT_EQ(linhas("SELECT numero, rubrica, centrocusto FROM movfor WHERE tipo IN ('CA', 'RE')"),
              QStringList({"9|02.01.01|2", "R1|03.01.01|2"}));
    // The movement R1 went to 03.01.01 and centre 2, while its link keeps the old heading and cost
    // centre.
    EXPECT_EQ(linhas("SELECT rubrica, centrocusto FROM ligacao WHERE reqnum = 'R1'"), QStringList{"01.01.01|1"});
}

TEST_F(Mudanca, FalhaAMeioDeUmaFolhaDesfazEssaEPara)
{
    auto c = MudancaRubricas::pesquisa(*db, Modo::Executados, {});
    for (auto& x : c) {
        x.rubricaDestino = "02.01.01";
        x.centroCustoDestino = "2";
    }
    // The third row's link statement is refused: rows 1 and 2 stay, the
    // third is rolled back whole, the fourth is not reached.
    FalhaForcada recusa(*db, "BEFORE UPDATE", "ligacao",
                        "(SELECT count(*) FROM movfor WHERE rubrica = '02.01.01') >= 4");
    // The count of movements under 02.01.01 goes 2 after the first group, 3 after the second and 4
    // once A3 is moved in the third. The condition of 4 therefore lets the first group's link
    // through and refuses the third's, after its movement was already rewritten.
    EXPECT_THROW(MudancaRubricas::processa(*db, Modo::Executados, c), ErroBD);
    // A3 is back at its old heading although it had been changed before the refusal. A1, A2 and S1
    // keep the new one, since each group is committed by itself.
    EXPECT_EQ(linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record"),
              QStringList({"A1|02.01.01|2", "A2|02.01.01|2", "S1|02.01.01|2", "A3|01.01.01|2",
                           "A4|03.01.01|1"}));
}

// The recoding window: a refusal said and nothing written; the warning, then
// the question, and the chart changed only once confirmed, the fields then
// emptied for the next one.
TEST_F(Recodificacao, JanelaRecusaAvisaEPedeConfirmacao)
{
    entraComo("01", "SUPERVISOR");
    frmAlteraPlano janela;
    const QStringList antes = estado();
    {
        RespostasDialogo respostas;
        janela.txtOrigem->setText("01.02");
        janela.txtDestino->setText("1.05");
        janela.Alterar();
        EXPECT_EQ(respostas.textos(), QStringList{"A Origem e o Destino Tem que ser do mesmo tamanho!"});
        janela.txtDestino->setText("01.05");
        // Answers are queued before the call that shows the dialogs and are used in order: one for
        // the warning, one for the question.
        respostas.responde(0); // the warning
        respostas.responde(0); // "&Cancelar"
        janela.Alterar();
        // The count includes the refusal shown earlier under the same object, so it is 1 + 2 = 3.
        EXPECT_EQ(respostas.vistos(), 3);
        EXPECT_EQ(estado(), antes);
    }
    RespostasDialogo respostas;
    respostas.responde(0);
    respostas.responde(1); // "Confirm&a"
    // The fields are not typed again: after a cancelled question the window still holds 01.02 and
    // 01.05, and this call uses them.
    janela.Alterar();
    EXPECT_EQ(respostas.vistos(), 2) << respostas.textos().join("|").toStdString();
    EXPECT_EQ(codigos("plano", "CODIGO"),
              QStringList({"01", "01.05", "01.05.01", "01.05.01.010101.A", "01.03.01", "02.02.01"}));
    EXPECT_TRUE(janela.txtOrigem->text().isEmpty());
    EXPECT_TRUE(janela.txtDestino->text().isEmpty());
}

// The reassignment window's round: the day's safety copy and the warning on
// opening; the sheets of a heading prefix; a destination refused with its
// message, then one assigned to the ticked row only; nothing written until
// the change is confirmed, then the list emptied.
TEST_F(Mudanca, JanelaPesquisaAtribuiEProcessa)
{
    regionaisPortugueses(); // the copy's name has the date
    entraComo("01", "SUPERVISOR");
    RespostasDialogo respostas;
    // Taken before the window opens. Should midnight pass in between, the copy may bear either
    // day, so the check below accepts both.
    const QDate dia = QDate::currentDate();
    std::unique_ptr<frmMudaContas> janela(frmMudaContas::abre());
    ASSERT_NE(janela, nullptr) << respostas.textos().join("|").toStdString();
    EXPECT_EQ(respostas.vistos(), 1);
    // Builds the expected path with the same naming function and the same global date format and
    // base name as the running program.
    const auto copia = [this](const QDate& d) {
        return QFileInfo::exists(QDir(pasta()).filePath(CopiaDatada::nome(d, FormatoDataCurta, BaseDados)));
    };
    EXPECT_TRUE(copia(dia) || copia(QDate::currentDate()));

    // A heading prefix: it brings the three groups of 01.01.01 and leaves out the one of 03.01.01.
    janela->CConta->setText("01");
    janela->Pesquisar();
    QTreeWidget& lista = *janela->Folhas;
    ASSERT_EQ(lista.topLevelItemCount(), 3);
    lista.topLevelItem(0)->setCheckState(0, Qt::Checked);
    janela->l_conta->setText("02.01");
    janela->l_ccusto->setText("2");
    janela->Atribuir();
    // Text 0 is the warning shown on opening, so the refusal is text 1. value() gives an empty
    // string if it is absent, and the test then fails without a crash.
    EXPECT_EQ(respostas.textos().value(1), "Só pode utilizar Contas de Movimento !");
    EXPECT_TRUE(lista.topLevelItem(0)->text(6).isEmpty());
    janela->l_conta->setText("02.01.01");
    janela->Atribuir();
    // Columns 6 and 7 hold the destination heading and cost centre of a row. They stay empty until
    // an assignment is accepted, as the refused one above shows.
    EXPECT_EQ(lista.topLevelItem(0)->text(6), "02.01.01");
    EXPECT_EQ(lista.topLevelItem(0)->text(7), "2");
    EXPECT_TRUE(lista.topLevelItem(1)->text(6).isEmpty());

    const QStringList antes = linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record");
    respostas.responde(0); // "&Cancelar"
    janela->Processar();
    EXPECT_EQ(linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record"), antes);
    // Cancelling keeps the list and its assignments, so the next call can process them without a
    // new search.
    EXPECT_EQ(lista.topLevelItemCount(), 3);
    respostas.responde(1); // "Confirm&a"
    janela->Processar();
    // The ticked row was the supplier group of centre 1, so A1 and A2 move. The unticked groups
    // had no destination and stay.
    EXPECT_EQ(linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record"),
              QStringList({"A1|02.01.01|2", "A2|02.01.01|2", "S1|01.01.01|1", "A3|01.01.01|2",
                           "A4|03.01.01|1"}));
    EXPECT_EQ(lista.topLevelItemCount(), 0);
}

// The day's copy is made once: a window opened again the same day makes no
// other, and a copy that cannot be made keeps the window shut, nothing
// written.
TEST_F(Mudanca, JanelaSemCopiaNaoAbre)
{
    regionaisPortugueses();
    entraComo("01", "SUPERVISOR");
    const QStringList antes = linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record");
    {
        RespostasDialogo respostas;
        std::unique_ptr<frmMudaContas> janela(frmMudaContas::abre());
        ASSERT_NE(janela, nullptr) << respostas.textos().join("|").toStdString();
    }
    const auto copiasDatadas = [this] {
        // The question mark asks for at least one character before the base name, which picks the
        // files with a date in front and leaves out the year's own file. That file is also removed
        // from the result by name.
        QStringList r = QDir(pasta()).entryList({"?*publ2026.db"}, QDir::Files);
        r.removeAll("publ2026.db");
        return r;
    };
    const QStringList copias = copiasDatadas();
    ASSERT_EQ(copias.size(), 1) << copias.join("|").toStdString();
    {
        RespostasDialogo respostas;
        std::unique_ptr<frmMudaContas> janela(frmMudaContas::abre());
        EXPECT_NE(janela, nullptr);
    }
    EXPECT_EQ(copiasDatadas(), copias);

    // With the day's copy gone, opening the window has to make one again. The data folder is then
    // pointed at a place that does not exist, so making it fails.
    QFile::remove(QDir(pasta()).filePath(copias.at(0)));
    PastaDados = pasta() + "/nao/existe";
    RespostasDialogo respostas;
    std::unique_ptr<frmMudaContas> janela(frmMudaContas::abre());
    // abre() reports the failure with a null pointer and one dialog, so a caller must test the
    // result before using it.
    EXPECT_EQ(janela, nullptr);
    EXPECT_EQ(respostas.vistos(), 1);
    EXPECT_EQ(linhas("SELECT numero, rubrica, centrocusto FROM movfor ORDER BY record"), antes);
}

// At the size the window opens at, from the menu, a heading of 17 characters
// shows whole in the list's heading columns and in the destination field,
// which holds a code of its full length, and the list needs no sideways
// scrolling.
TEST_F(Mudanca, JanelaMostraRubricasInteirasSemDeslizarDeLado)
{
    const QString longa = QStringLiteral("02.01.020202.BB.C");
    rubrica(longa, "M");
    movimento(longa, "1", "F", "0000000009", 1000, "FT", "A5");
    entraComo("01", "SUPERVISOR");
    RespostasDialogo respostas;
    // Registers the program's windows, so that the menu key can open one, and clears the register
    // at the end. It is declared before the main window and is therefore destroyed after it.
    struct Registo {
        Registo() { RegistaPrograma(); }
        ~Registo() { Janelas::limpa(); }
    } registo;
    WOrvandel principal;
    // The window lives on the stack, so Qt must not delete it when it closes.
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe("mnuAlteraRubricas");
    QMdiSubWindow* sub = principal.janela("mnuAlteraRubricas");
    ASSERT_NE(sub, nullptr);
    auto* janela = qobject_cast<frmMudaContas*>(sub->widget());
    ASSERT_NE(janela, nullptr);
    // Lets pending layout and resize events run, so that the widths measured later are those of
    // the window as shown.
    QApplication::processEvents();
    janela->CConta->setText("02");
    janela->Pesquisar();
    QTreeWidget& lista = *janela->Folhas;
    ASSERT_EQ(lista.topLevelItemCount(), 1);
    // The destination is filled with the long code too, so that its column is measured with real
    // content like the heading column.
    lista.topLevelItem(0)->setCheckState(0, Qt::Checked);
    janela->l_conta->setText(longa);
    janela->l_ccusto->setText("2");
    janela->Atribuir();
    ASSERT_EQ(lista.topLevelItem(0)->text(6), longa);
    QApplication::processEvents();

    // The cast is needed because sizeHintForColumn is public in QAbstractItemView but protected in
    // QTreeView. Each column must be at least as wide as its contents ask for, or the text would
    // be cut.
    for (int c = 0; c < lista.columnCount(); ++c)
        EXPECT_GE(lista.columnWidth(c), static_cast<QAbstractItemView&>(lista).sizeHintForColumn(c)) << c;
    EXPECT_FALSE(lista.horizontalScrollBar()->isVisible());
    // A maximum of 0 means there is nothing to scroll to, which a hidden bar alone would not
    // prove.
    EXPECT_EQ(lista.horizontalScrollBar()->maximum(), 0);

    // The room a line edit leaves its text: its contents less its margins and
    // the two pixels it keeps on either side.
    QLineEdit& campo = *janela->l_conta;
    // The style option is filled by hand because the line edit's own method for it is protected.
    // The style needs the rectangle and the frame width to work out where the text goes.
    QStyleOptionFrame o;
    o.initFrom(&campo);
    o.rect = campo.rect();
    o.lineWidth = campo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &campo);
    const QRect conteudo = campo.style()->subElementRect(QStyle::SE_LineEditContents, &o, &campo)
                               .marginsRemoved(campo.textMargins());
    EXPECT_GE(conteudo.width() - 4, campo.fontMetrics().horizontalAdvance(longa));
    EXPECT_GE(conteudo.width() - 4, campo.fontMetrics().horizontalAdvance(QString(20, u'0'))); // its stored length
}

} // namespace
