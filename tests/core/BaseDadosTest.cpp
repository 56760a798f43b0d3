/*
 * Exercises the database layer against a real year file: the schema, the helpers in Sql,
 * transactions, the translation of engine errors into ErroBD numbers, the SQL functions the
 * program adds, and the first start that creates the file. Most tests ask the fixture for a new
 * year database, write rows through executa and read them back through Sql::valor and its
 * converters. Failures are checked by catching ErroBD and comparing its number, with FAIL inside
 * the try so that a call that wrongly succeeds is noticed. The first start tests work on the
 * settings and the default data folder instead, which outlive a single test.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "core/Definicoes.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/LimiteSomas.h"
#include "controls/MostraErro.h"
#include "core/PrimeiroArranque.h"
#include "shell/PrimeiroArranqueOuAvisa.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cerrno>
#include <functional>
#include <limits>

using Sql::executa;

namespace {

// Stores the amount in its database form, an integer in ten-thousandths. The result of deTexto is
// dereferenced unchecked, so valor has to be a readable amount with a point.
void insereMovfor(QSqlDatabase& db, const QString& rubrica, const char* valor)
{
    executa(db, "INSERT INTO movfor (tipo, numero, fornecedor, rubrica, valor) VALUES ('FT', '1', '00000001', ?, ?)",
            {rubrica, Montante::deTexto(valor)->paraBD()});
}

// Sums by a half-open range, from de up to but not including ate, instead of LIKE, so that the
// index on rubrica can serve it. With no matching row SUM gives NULL, which Sql::montante turns
// into zero.
Montante somaPrefixo(QSqlDatabase& db, const QString& prefixo)
{
    const auto [de, ate] = Sql::faixaPrefixo(prefixo);
    return Sql::montante(
        Sql::valor(db, "SELECT SUM(valor) FROM movfor WHERE rubrica >= ? AND rubrica < ?", {de, ate}));
}

} // namespace

class BaseDados : public BaseTeste {};

TEST_F(BaseDados, CriaTabelasEIndicesDaBaseEntregue)
{
    QSqlDatabase& db = criaBaseAno(2026);
    // Names are compared without case because the schema mixes them, as in Tabiva and
    // MOVPLANO_C_C.
    const QStringList tabelas = Esquema::tabelas(db);
    for (const char* t : {"configura", "utilizadores", "History", "plano", "movplano", "fornecedor", "movfor",
                          "movfolha", "ligacao", "centrocusto", "tiposmov", "situacoes", "familias", "bancos",
                          "cambios", "tabpostal", "Tabiva", "folhaobs", "docdesp", "movreq", "linreq", "recibos",
                          "planoexcel", "folhaexcel"})
        EXPECT_TRUE(tabelas.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    const QStringList indices = Esquema::indices(db);
    for (const char* i : {"utilizadores_c", "plano_c", "movplano_C", "movplano_c_d", "MOVPLANO_C_C", "movplano_d", "fornecedor_c",
                          "fornecedor_n", "movfor_c", "MOVFOR_R", "movfor_T_F", "movfor_t_n", "movfor_t_n_f",
                          "movfolha_NF", "MOVFOLHA_NO", "movfolha_N_F", "movfolha_N_F_RU", "movfolha_F_T_N",
                          "movfolha_c_CC", "ligacao_fo_ft_fn", "ligacao_rn"})
        EXPECT_TRUE(indices.contains(QString::fromLatin1(i), Qt::CaseInsensitive)) << i;
}

TEST_F(BaseDados, FicheiroNovoSoDoDonoEComDiario)
{
    SO_FICHEIRO("as permissões e o diário são os do ficheiro do ano");
    QSqlDatabase& db = criaBaseAno(2026);
    const auto perms = QFile::permissions(caminhoBase());
    EXPECT_TRUE(perms & QFile::ReadOwner);
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    // With a write-ahead log readers do not block the writer, nor the writer the readers.
    EXPECT_EQ(Sql::valor(db, "PRAGMA journal_mode").toString(), "wal");
}

TEST_F(BaseDados, NaoSobrepoeFicheiroExistente)
{
    SO_FICHEIRO("cria um ficheiro; no servidor, Dialecto.ServidorFazListaEApagaOAno");
    criaBaseAno(2026);
    try {
        Esquema::criaBaseDadosAno(caminhoBase());
        FAIL() << "criou sobre um ficheiro existente";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroJaExiste);
    }
    // The refusal must not delete or replace the file that was already there.
    EXPECT_TRUE(QFile::exists(caminhoBase()));
}

TEST_F(BaseDados, SomaPorPrefixoDaRubrica)
{
    QSqlDatabase& db = criaBaseAno();
    insereMovfor(db, "01.01.01.010101.A", "100.10");
    insereMovfor(db, "01.01.02.020202.B", "0.05");
    insereMovfor(db, "01.02.01.010101.A", "999");
    insereMovfor(db, "01.01", "1");
    insereMovfor(db, "02.01.01.010101.A", "7");
    // The prefix takes in the heading itself and what lies below it: 100.10 + 0.05 + 1 = 101.15.
    // The row under 01.02 stays out and only enters with prefix "01", giving 1100.15.
    EXPECT_EQ(somaPrefixo(db, "01.01"), *Montante::deTexto("101.15"));
    EXPECT_EQ(somaPrefixo(db, "01.01.01.010101.A"), *Montante::deTexto("100.10"));
    // The last letter is small here but capital in the stored code, so the range has to compare
    // without case as well.
    EXPECT_EQ(somaPrefixo(db, "01.01.01.010101.a"), *Montante::deTexto("100.10"));
    EXPECT_EQ(somaPrefixo(db, "01"), *Montante::deTexto("1100.15"));
    EXPECT_EQ(somaPrefixo(db, "03"), Montante());
}

TEST_F(BaseDados, SomaPorPrefixoLeSoPeloIndice)
{
    SO_FICHEIRO("o plano de uma consulta diz-se nas palavras do motor de ficheiro");
    QSqlDatabase& db = criaBaseAno();
    const auto [de, ate] = Sql::faixaPrefixo("01.01");
    QSqlQuery plano = executa(db, "EXPLAIN QUERY PLAN SELECT SUM(valor) FROM movfor WHERE rubrica >= ? AND rubrica < ?",
                              {de, ate});
    QString detalhe;
    // Column 3 of EXPLAIN QUERY PLAN holds the description of the step. A scan of the whole table
    // would give the same sum, so only this text shows whether the index is used.
    while (plano.next())
        detalhe += plano.value(3).toString();
    EXPECT_TRUE(detalhe.contains("USING INDEX movfor_c")) << detalhe.toStdString();
}

TEST_F(BaseDados, SomasExactasDeMuitosValores)
{
    QSqlDatabase& db = criaBaseAno();
    // One transaction for the ten thousand rows; without it each insert would be committed to disk
    // on its own.
    Transacao t(db);
    for (int i = 0; i < 10000; ++i)
        insereMovfor(db, "01", "0.1");
    insereMovfor(db, "01", "-0.0001");
    t.commit();
    // 10000 times 0.1 is 1000, less 0.0001 gives 999.9999. As 0.1 has no exact binary form, a sum
    // in floating point could drift in the last places; integers cannot.
    EXPECT_EQ(Sql::montante(Sql::valor(db, "SELECT SUM(valor) FROM movfor")), *Montante::deTexto("999.9999"));
}

TEST_F(BaseDados, NuloLeVazioEZero)
{
    QSqlDatabase& db = criaBaseAno();
    // Only tipo is given, so the columns read below were never filled. Each reader has to give its
    // empty value instead of failing.
    executa(db, "INSERT INTO movfor (tipo) VALUES ('FT')");
    QSqlQuery q = executa(db, "SELECT observa1, descv, Portaria FROM movfor");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Sql::texto(q.value(0)), "");
    EXPECT_EQ(Sql::montante(q.value(1)), Montante());
    EXPECT_EQ(Sql::inteiro(q.value(2)), 0);
    EXPECT_FALSE(Sql::sim(q.value(2)));
}

TEST_F(BaseDados, CodigosComparamSemDistinguirMaiusculasEDuplicadoFalha)
{
    QSqlDatabase& db = criaBaseAno();
    executa(db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Alfa')");
    // The stored name is 'Alfa', so this match rests on the column comparing without case, not on
    // the query.
    EXPECT_TRUE(Sql::existe(db, "SELECT 1 FROM fornecedor WHERE nome = ?", {"ALFA"}));
    try {
        executa(db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Beta')");
        FAIL() << "código repetido aceite";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
}

TEST_F(BaseDados, ApostrofoChegaIntactoComoParametro)
{
    QSqlDatabase& db = criaBaseAno();
    executa(db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000002', ?)", {"O'Neil 100% _x"});
    // The C++ literal '\\' reaches the engine as one backslash, the escape character that
    // escapaLike has to use. It makes % and _ in the searched text stand for themselves.
    EXPECT_EQ(Sql::valor(db, "SELECT NOME FROM fornecedor WHERE NOME LIKE ? ESCAPE '\\'",
                         {"%" + Sql::escapaLike("100% _") + "%"})
                  .toString(),
              "O'Neil 100% _x");
    // Unescaped, the % in "100%x" would match the space and underscore in "100% _x" and the row
    // would be found. No row holds the literal text, so the answer must be no.
    EXPECT_FALSE(Sql::existe(db, "SELECT 1 FROM fornecedor WHERE NOME LIKE ? ESCAPE '\\'",
                             {"%" + Sql::escapaLike("100%x") + "%"}));
}

TEST_F(BaseDados, TransacaoDesfazTudoQuandoFalha)
{
    QSqlDatabase& db = criaBaseAno();
    executa(db, "INSERT INTO plano (CODIGO) VALUES ('01')");
    try {
        // The transaction lives inside the try. When the second insert throws, it is destroyed
        // before the catch body runs, and being uncommitted it undoes its work.
        Transacao t(db);
        executa(db, "INSERT INTO plano (CODIGO) VALUES ('02')");
        executa(db, "INSERT INTO plano (CODIGO) VALUES ('01')");
        t.commit();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
    // Row '02' went in without error before the failure. A count of 1 shows that it was undone
    // too, and that the '01' inserted outside the transaction stayed.
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM plano")), 1);
}

TEST_F(BaseDados, ErrosDoMotorViramNumerosConhecidos)
{
    QSqlDatabase& db = criaBaseAno();
    try {
        executa(db, "SELECT * FROM naoexiste");
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::TabelaNaoExiste);
    }

    // Another connection holds the write lock (a server's, the row's): the
    // write fails as a locked file.
    executa(db, "INSERT INTO plano (CODIGO) VALUES ('09')");
    {
        // The order of declaration matters: bloqueio is destroyed before outra, so the lock is
        // released while its connection still exists.
        Ligacao outra(caminhoBase());
        Transacao bloqueio(outra.db());
        executa(outra.db(), "UPDATE plano SET TITULO = 'outro' WHERE CODIGO = '09'");
        // Shortens the wait for a lock on the connection that will be blocked, so the test does
        // not sit through a longer one. It has to run before the UPDATE below.
        executa(db, Dialecto::de(db).esperaBloqueio(50));
        try {
            executa(db, "UPDATE plano SET TITULO = 'meu' WHERE CODIGO = '09'");
            FAIL();
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
        }
    }
}

TEST_F(BaseDados, FicheiroQueNaoEBaseDadosOuNaoExiste)
{

    // A file with content that lacks the header of a database, as opposed to the empty one further
    // down.
    QFile lixo(QDir(pasta()).filePath("lixo.db"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    try {
        Ligacao l(lixo.fileName());
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::BaseDadosInvalida);
    }
    // An empty file is no database and is not made one.
    QFile vazio(QDir(pasta()).filePath("vazio.db"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    try {
        Ligacao l(vazio.fileName());
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::BaseDadosInvalida);
    }
    // SQLite by itself takes an empty file for a new database and would fill it at the first
    // write. The size and the absent -wal file show that the refusal came before anything was
    // written.
    EXPECT_EQ(QFileInfo(vazio.fileName()).size(), 0);
    EXPECT_FALSE(QFile::exists(vazio.fileName() + "-wal"));
    try {
        Ligacao l(QDir(pasta()).filePath("naoha.db"));
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::NaoEncontroFicheiro);
    }
    // Opening must not create the file either, or a mistyped path would leave an empty database
    // behind.
    EXPECT_FALSE(QFile::exists(QDir(pasta()).filePath("naoha.db")));
}

TEST(ErroBD, DiscoCheioSempreQueOSistemaODiz)
{
    struct Caso {
        int codigo, erroSistema, numero;
    };
    // SQLITE_FULL is enough by itself. A write, sync or open error counts as a full disk only when
    // the system error is ENOSPC or EDQUOT; with EIO, or with no system error, it remains an
    // input/output error. The message passed is the same for each row, so it cannot explain the
    // difference.
    const Caso casos[] = {
        {SQLITE_FULL, 0, ErroBD::DiscoCheio},
        {SQLITE_IOERR_WRITE, ENOSPC, ErroBD::DiscoCheio},
        {SQLITE_IOERR_FSYNC, ENOSPC, ErroBD::DiscoCheio},
        {SQLITE_IOERR_SHMSIZE, ENOSPC, ErroBD::DiscoCheio},
        {SQLITE_IOERR_WRITE, EDQUOT, ErroBD::DiscoCheio},
        {SQLITE_CANTOPEN, ENOSPC, ErroBD::DiscoCheio},
        {SQLITE_IOERR_WRITE, EIO, ErroBD::ErroIO},
        {SQLITE_IOERR_READ, 0, ErroBD::ErroIO},
        {SQLITE_CONSTRAINT_UNIQUE, ENOSPC, ErroBD::ChaveDuplicada}, // a stale errno says nothing
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ErroBD::numeroDeSqlite(c.codigo, "disk I/O error", c.erroSistema), c.numero) << c.codigo;
}

TEST_F(BaseDados, BaseSemEspacoDizDiscoCheio)
{
    SO_FICHEIRO("o limite de páginas é do ficheiro; no servidor, Dialecto.EstadosDoServidorNosNumerosDoPrograma");
    QSqlDatabase& db = criaBaseAno();
    // The limit is set relative to the present size, leaving two more pages. That is enough to
    // start writing but far too little for the 5000 rows below.
    const qint64 paginas = Sql::inteiro(Sql::valor(db, "PRAGMA page_count"));
    executa(db, QStringLiteral("PRAGMA max_page_count=%1").arg(paginas + 2));
    try {
        // The recursive part counts from 1 to 5000, so the rows come from a single statement. When
        // it fails its rows go together, which is why the count at the end is 0 and not some part
        // of them.
        executa(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                    "INSERT INTO plano (CODIGO, TITULO) SELECT printf('%05d', i), printf('conta %d', i) FROM n");
        FAIL() << "escreveu além do espaço";
    } catch (const ErroBD& e) {
        EXPECT_EQ(MensagemErro(e.numero()), "Disco Cheio \nTente Limpar alguns ficheiros !");
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM plano")), 0);
}

TEST_F(BaseDados, FuncoesSqlDoPrograma)
{
    SO_FICHEIRO("valores de qualquer tipo numa coluna (real, blob, texto num número) só num ficheiro; "
                "os dois motores comparam-se em DoisMotores");
    QSqlDatabase& db = criaBaseAno();
    // Positions start at 1: the fourth character of '01.02.03' begins "02". Without a length, mid
    // runs to the end of the text.
    EXPECT_EQ(Sql::valor(db, "SELECT mid('01.02.03', 4, 2)").toString(), "02");
    EXPECT_EQ(Sql::valor(db, "SELECT mid('01.02.03', 4)").toString(), "02.03");
    // SQLite's built-in upper() changes only ASCII letters by default, so the accented í is what
    // tells ucase apart.
    EXPECT_EQ(Sql::valor(db, "SELECT ucase('alínea')").toString(), "ALÍNEA");
    EXPECT_TRUE(Sql::valor(db, "SELECT mid(NULL, 1)").isNull());

    // The result is twelve totals joined by commas, January first. Text '01' and number 1 fall in
    // the same month, 5 - 2 = 3; month '13' and a NULL month are left out, and the NULL amount in
    // March adds nothing.
    const QString meses = "WITH m(mes, v) AS (VALUES ('01', 5), ('12', 7), (1, -2), ('13', 100), (NULL, 100), "
                          "('03', NULL)) SELECT somames(mes, v) FROM m";
    EXPECT_EQ(Sql::valor(db, meses).toString(), "3,0,0,0,0,0,0,0,0,0,0,7");
    // An aggregate over no rows still returns one row, and it has to be twelve zeros rather than
    // NULL.
    EXPECT_EQ(Sql::valor(db, "SELECT somames(1, 1) WHERE 0").toString(), "0,0,0,0,0,0,0,0,0,0,0,0");

    // The month of a stored date read in place is the month substr would
    // give, whatever another tool left in the column: each text on its own
    // and all of them together.
    const QString datas = "VALUES ('2026-05-10'), ('2026-12-31'), ('2026-5-10'), ('2026- 7-01'), ('2026-+3-01'), "
                          "('2026--3-01'), ('2026-1'), ('2026-'), ('abc'), (''), (NULL), (20260910), ('2026-1x-01'), "
                          "('ção-0410'), ('2026-0ç-01'), ('2026-\t8-01'), ('2026-13-01'), (X'323032362D30342D3031')";
    // Counts the texts for which the two ways disagree. The inner SELECT that renames the column
    // is needed: SQLite ties an aggregate whose arguments are only outer columns to the outer
    // query, and the rows would no longer be compared one by one. IS NOT also compares correctly
    // if one side is NULL.
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM (" + datas + ") WHERE "
                                          "(SELECT somamesdata(d, 1) FROM (SELECT column1 AS d)) IS NOT "
                                          "(SELECT somames(substr(d, 6, 2), 1) FROM (SELECT column1 AS d))")),
              0);
    EXPECT_EQ(Sql::valor(db, "SELECT somamesdata(column1, 1) FROM (" + datas + ")").toString(),
              Sql::valor(db, "SELECT somames(substr(column1, 6, 2), 1) FROM (" + datas + ")").toString());
    // January has 2, from '2026-1' and '2026-1x-01'; May has 2, from '2026-05-10' and '2026-5-10'.
    // '2026--3-01' reads as minus three and the number 20260910 as 91, so neither is counted.
    EXPECT_EQ(Sql::valor(db, "SELECT somamesdata(column1, 1) FROM (" + datas + ")").toString(),
              "2,0,1,1,2,0,1,1,0,0,0,1");

    // In thousands, each row rounded as the amount type rounds before it is
    // added: 250.37 is 0.2504, and two halves make two ten-thousandths.
    const QString milhares = "WITH m(mes, v) AS (VALUES (1, 2503700), (1, 500), (2, -2503700), (2, 500), (3, NULL)) "
                             "SELECT somames(mes, v, 1000) FROM m";
    // January: 2503.7 rounds to 2504 and 0.5 to 1, together 2505. Rounding the sum instead would
    // turn 2504.2 into 2504. February: -2504 + 1 = -2503.
    EXPECT_EQ(Sql::valor(db, milhares).toString(), "2505,-2503,0,0,0,0,0,0,0,0,0,0");

    // What another tool may have left in an amount column is no amount, read
    // with or without a divisor; a sum beyond the range is too large.
    const struct {
        const char* sql;
        int erro;
    } falhas[] = {
        {"SELECT somames(1, '1500000,00')", ErroBD::ConversaoInvalida},
        {"SELECT somames(1, 2.5)", ErroBD::ConversaoInvalida},
        {"SELECT somames(1, 2.5, 1000)", ErroBD::ConversaoInvalida},
        {"WITH m(v) AS (VALUES (9223372036854775807), (1)) SELECT somames(2, v) FROM m", ErroBD::Transbordo},
        {"WITH m(v) AS (VALUES (9223372036854775807), (1)) SELECT SUM(v) FROM m", ErroBD::Transbordo},
        {"SELECT somames(1, 5, 0)", ErroBD::ProblemaBaseDados},
    };
    // The table covers text and fractions where an integer is due, overflow both in somames and in
    // the engine's own SUM, and a divisor of zero. ADD_FAILURE lets the loop go on, so one
    // statement that wrongly succeeds does not hide the rest.
    for (const auto& f : falhas) {
        try {
            Sql::valor(db, f.sql);
            ADD_FAILURE() << f.sql;
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), f.erro) << f.sql;
        }
    }
    EXPECT_EQ(MensagemErro(ErroBD::Transbordo), "Número demasiado Grande !");
}

TEST(FicheiroAno, NomeEAnoDoFicheiro)
{
    // The year travels as text and has to be passed to anoValido before use, since a name without
    // digits gives no valid year. Both kinds of slash and capital letters are accepted, but
    // "publ26.db" is not a year file because it has two digits.
    EXPECT_EQ(FicheiroAno::nome(2026), "publ2026.db");
    EXPECT_EQ(FicheiroAno::anoDoNome("/dados/publ2025.db"), "2025");
    EXPECT_EQ(FicheiroAno::anoDoNome("C:\\x\\PUBL2024.DB"), "2024");
    EXPECT_FALSE(FicheiroAno::anoValido(FicheiroAno::anoDoNome("/dados/publ.db")));
    EXPECT_TRUE(FicheiroAno::eFicheiroAno("PUBL2026.DB"));
    EXPECT_FALSE(FicheiroAno::eFicheiroAno("publ26.db"));
}

// Amounts that each fit but that some reader of their heading or sheet would
// add beyond the range: budget with spending, movements whose signs cancel.
TEST_F(BaseDados, SomasDaRubricaEDaFolhaDentroDoAlcance)
{
    QSqlDatabase& db = criaBaseAno();
    // This is 2 to the power 62. One fits easily, but two together make 2 to the power 63, one
    // more than the largest qint64.
    const qint64 metade = std::numeric_limits<qint64>::max() / 2 + 1;
    // R1 has a budget line here and spending in movfor; R3 has two movements of opposite kinds.
    // Neither heading has a single value out of range.
    executa(db, "INSERT INTO movplano (conta, tipo, valor) VALUES ('R1', 'I', ?), ('R3', 'R', ?), ('R3', 'A', ?)",
            {metade, metade, metade});
    executa(db, "INSERT INTO movfor (rubrica, valor) VALUES ('R1', ?), ('R2', ?)", {metade, metade});
    // F1 has no discount. In F2 value and discount cancel when added but reach 2 to the power 63
    // when subtracted, so a check of the plain sum alone would miss it.
    executa(db, "INSERT INTO movfolha (numfolha, valor, descv) VALUES ('F1', ?, NULL), ('F2', ?, ?)",
            {metade, metade, -metade});
    // Turns the outcome into a number for the table: 0 means that nothing was thrown.
    const auto numero = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroBD& e) {
            return e.numero();
        }
        return 0;
    };
    const struct {
        const char* caso;
        std::function<void()> verifica;
        int erro;
    } casos[] = {
        {"orçamento com despesa", [&] { LimiteSomas::verificaRubrica(db, " R1 "); }, ErroBD::Transbordo},
        {"só despesa", [&] { LimiteSomas::verificaRubrica(db, "R2"); }, 0},
        {"reforço e anulação", [&] { LimiteSomas::verificaRubrica(db, "R3"); }, ErroBD::Transbordo},
        {"folha de uma linha", [&] { LimiteSomas::verificaFolha(db, "F1"); }, 0},
        {"valor e desconto", [&] { LimiteSomas::verificaFolha(db, "F2"); }, ErroBD::Transbordo},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numero(c.verifica), c.erro) << c.caso;
}

TEST_F(BaseDados, PastaPrivadaCriadaSoParaODono)
{
    const QString existente = QDir(pasta()).filePath("existente");
    ASSERT_TRUE(QDir().mkdir(existente));
    const QFile::Permissions antes = QFile::permissions(existente);
    // Two levels are missing, so the folder in between has to be created with the same narrow
    // permissions as the last one.
    const QString nova = existente + "/a/b";
    ASSERT_TRUE(FicheiroAno::criaPastaPrivada(nova));
    const QFile::Permissions alheias = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther;
    for (const QString& p : {existente + "/a", nova})
        EXPECT_EQ(QFile::permissions(p) & alheias, 0) << p.toStdString();
    EXPECT_EQ(QFile::permissions(existente), antes); // a folder already there is left alone
    EXPECT_TRUE(FicheiroAno::criaPastaPrivada(nova)); // there already
    // A file standing where a folder must go.
    QFile(existente + "/ficheiro").open(QIODevice::WriteOnly);
    // A folder cannot be made beneath a plain file, and the call must answer false for it.
    EXPECT_FALSE(FicheiroAno::criaPastaPrivada(existente + "/ficheiro/c"));
}

TEST_F(BaseDados, ProcuraFicheiroSemDistinguirMaiusculas)
{
    QFile(QDir(pasta()).filePath("Temp.Tmp")).open(QIODevice::WriteOnly);
    // The name comes back as it is written on disk, not as it was asked for, so it also opens on a
    // file system that distinguishes case.
    EXPECT_EQ(QFileInfo(FicheiroAno::procura(pasta(), "temp.tmp")).fileName(), "Temp.Tmp");
    EXPECT_EQ(FicheiroAno::procura(pasta(), "outro.tmp"), "");
}

TEST(PrimeiroArranque, CriaBaseDoAnoNaPastaDoUtilizador)
{
    // The date is passed in, so the year in the file name does not depend on the day of the run.
    // The call needs settings that do not yet name a database, otherwise it returns an empty text.
    const QString criado = PreparaPrimeiroArranque(QDate(2026, 12, 12));
    ASSERT_FALSE(criado.isEmpty());
    EXPECT_EQ(QFileInfo(criado).fileName(), "publ2026.db");
    EXPECT_EQ(QFileInfo(criado).absolutePath(), QDir(FicheiroAno::pastaOmissao()).absolutePath());
    // The path is stored with the separators of the platform, so it is converted before being
    // compared with the one returned.
    EXPECT_EQ(QDir::fromNativeSeparators(Definicoes::lerTexto("Config", "Filename")), criado);
    EXPECT_FALSE(Definicoes::lerTexto("Config", "PathMDB").isEmpty());
    // The data folder and the settings folder it created are their owner's alone.
    const QFile::Permissions alheias = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(QFileInfo(criado).absolutePath()) & alheias, 0);
    EXPECT_EQ(QFile::permissions(QFileInfo(Definicoes::ficheiro()).absolutePath()) & alheias, 0);
    {
        // The connection lives only in this block, so the file is closed again before the second
        // start.
        Ligacao l(criado);
        EXPECT_TRUE(Esquema::tabelas(l.db()).contains("movfor"));
    }
    // A second start finds the settings filled and creates nothing.
    EXPECT_EQ(PreparaPrimeiroArranque(QDate(2027, 1, 2)), "");
    EXPECT_FALSE(QFile::exists(QDir(FicheiroAno::pastaOmissao()).filePath("publ2027.db")));
}

TEST_F(BaseDados, PrimeiroArranqueQueFalhaAvisaPelaCaixaDoPrograma)
{
    // A folder standing where the new file must go makes its creation fail.
    const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");
    // The folder variable and the setting belong to the whole process, so both are kept here and
    // put back at the end.
    const QString ficheiroAntes = Definicoes::lerTexto("Config", "Filename");
    // Moves the default data folder into the test's own folder. It has to happen before
    // pastaOmissao is asked for the path below.
    qputenv("XDG_DATA_HOME", pasta().toLocal8Bit());
    Definicoes::apagar("Config", "Filename");
    ASSERT_TRUE(QDir().mkpath(QDir(FicheiroAno::pastaOmissao()).filePath("publ2031.db")));

    // Has to exist before the call, as it takes the place of the user and collects the texts of
    // the boxes shown.
    RespostasDialogo respostas;
    EXPECT_FALSE(PreparaPrimeiroArranqueOuAvisa(QDate(2031, 1, 5)));
    // Only Portuguese: the engine's own text stays in the log.
    EXPECT_EQ(respostas.textos(),
              QStringList({"Não foi possível criar a base de dados do ano:\nFicheiro já Existe !"}));
    // A failed start must not leave the name of a file that was never created: a filled setting
    // would keep the next start from trying again.
    EXPECT_EQ(Definicoes::lerTexto("Config", "Filename"), "");

    qputenv("XDG_DATA_HOME", dadosAntes);
    if (!ficheiroAntes.isEmpty())
        Definicoes::gravar("Config", "Filename", ficheiroAntes);
}
