#include "BaseTeste.h"
#include "Corrida.h"
#include "EscutaPontos.h"
#include "LimitesEnsaio.h"
#include "MomentosDitos.h"
#include "PapelEnsaio.h"
#include "ProcessoEnsaio.h"
#include "ProxyCorte.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "shell/ActualizaBaseDados.h"
#include "core/ActualizacaoEsquema.h"
#include "core/ActualizacaoLinhas.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LigacaoActualizacao.h"
#include "core/MainMod.h"
#include "core/LocalAno.h"
#include "core/Montante.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"
#include "documents/LancamentoDocumento.h"
#include "requisitions/GravacaoRequisicao.h"
#include "sheets/AdicaoDocumento.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>
#include <vector>

using Sql::executa;

namespace {

const char* const TabelasNovas[] = {"FolhaObsGeral", "FolhaTexto", "Observacoes", "ObservacoesGerais",
                                    "ReqTrans",      "Ilhas",      "Concelhos",   "Freguesias"};

// Fields that earlier releases lacked in the tables every release shipped.
const char* const CamposNovos[][2] = {
    {"movfor", "Ilha"}, {"movfor", "Concelho"}, {"movfor", "Freguesia"}, {"movfor", "EncLegal"},
    {"movfor", "JOF"}, {"movfor", "Finalidade"}, {"movfor", "Subsidio"}, {"movfor", "CativoAutomatico"},
    {"movfor", "TempData"}, {"movfor", "AvNum"}, {"movfor", "AvDat"}, {"movfor", "IntervCom"},
    {"movfor", "CodProgOper"}, {"movfor", "DataAlternativa"}, {"movfor", "UsaDataAlternativa"},
    {"configura", "DescPagRosto"}, {"configura", "DescRecRosto"}, {"configura", "DescRecTesouRosto"},
    {"configura", "DescRodapeRosto"}, {"configura", "DescCap"}, {"configura", "DescDiv"},
    {"configura", "DescSubDiv"}, {"configura", "DescCodigo"}, {"configura", "DescAlinea"},
    {"configura", "NumCasasPUnit"}, {"configura", "NumCasasQty"}, {"configura", "TipoArreIvaReq"},
    {"configura", "ReqPodeLancDatasAnt"}, {"configura", "ReqTransPodeLancDatasAnt"}, {"configura", "TContrib"},
    {"configura", "ConvEuro"}, {"configura", "nomeassina"}, {"configura", "SMTPServer"},
    {"configura", "SMTPLogin"}, {"configura", "SMTPPassword"}, {"configura", "SMTPFrom"},
    {"movplano", "observacoes"}, {"movplano", "reposicao"}, {"movfolha", "AvNum"}, {"movfolha", "AvDat"},
    {"movfolha", "Portaria"}, {"movfolha", "IntervCom"}, {"movfolha", "CodProgOper"}, {"folhaobs", "obs9"},
    {"folhaobs", "obs10"}, {"recibos", "ConvEuro"}, {"planoexcel", "OrcaCat"}, {"planoexcel", "OrcaPago"},
};

const QString Sufixo = QStringLiteral(
    " da Dodedoriri Redivede rad Ovuzidir, Ovuvadizori r Irazuzadodedi Vovedur a quantia de :");

// Turns a new file back into the layout of an earlier release, with a few
// rows of the kind the upgrade corrects.
void fazLayoutAntigo(QSqlDatabase& db)
{
    for (const char* t : TabelasNovas)
        executa(db, QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    executa(db, "DROP INDEX TabPostal_C");
    executa(db, "DROP INDEX docdesp_Numero");
    for (const auto& c : CamposNovos)
        executa(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(c[0]), QLatin1String(c[1])));
    // A table the tables step of an earlier run made with its first field only.
    executa(db, Dialecto::de(db).esquema("CREATE TABLE Ilhas (Codigo TEXT COLLATE NOCASE)"));
    executa(db, "INSERT INTO Ilhas (Codigo) VALUES ('SMG'), ('TER')");

    executa(db, "INSERT INTO configura (entidade, local) VALUES ('001', 'Lisboa')");
    executa(db, "INSERT INTO movfolha (numfolha, conta, valor) VALUES ('1', '01.01.01.010101.a', 10)");
    executa(db, "INSERT INTO movfor (tipo, rubrica, Portaria) VALUES ('FT', '01.01.01.010101.a', NULL)");
    executa(db, "INSERT INTO movfor (tipo, rubrica, Portaria) VALUES ('FT', '02.01.01.010101.B', 1)");
    executa(db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('1000-001', 'Lisboa')");
}

// The table's columns in their order, in lower case: a server keeps the
// unquoted names of a statement so.
QStringList colunas(QSqlDatabase& db, const QString& tabela)
{
    QStringList r;
    for (const Dialecto::Coluna& c : Dialecto::de(db).colunas(db, tabela))
        r << c.nome.toLower();
    return r;
}

// A column's type as the year declares it: on a server the type's name
// (citext, text, bigint), in a file the words of its definition.
QString declaracao(QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    if (Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL)
        return Sql::texto(Sql::valor(db,
                                     "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                                     "CAST(CAST(? AS TEXT) AS regclass) AND attname = lower(?)",
                                     {QStringLiteral("publ.") + tabela.toLower(), coluna}));
    QString sql = Sql::texto(
        Sql::valor(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)", {tabela}));
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    sql = sql.mid(sql.indexOf(u'(') + 1);
    sql.chop(sql.size() - sql.lastIndexOf(u')'));
    int fundo = 0;
    QString definicao;
    for (const QChar c : sql + u',') {
        fundo += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c != u',' || fundo > 0) {
            definicao += c;
            continue;
        }
        const QStringList palavras = definicao.simplified().split(u' ');
        if (palavras.first().compare(coluna, Qt::CaseInsensitive) == 0)
            return palavras.mid(1).join(u' ').toUpper();
        definicao.clear();
    }
    return {};
}

QStringList minusculas(const QStringList& nomes)
{
    QStringList r;
    for (const QString& n : nomes)
        r << n.toLower();
    return r;
}

// Every table with its columns and key, every index, and every row of the
// year, as text.
QStringList conteudo(QSqlDatabase& db)
{
    const Dialecto d = Dialecto::de(db);
    QStringList r = d.indices(db);
    for (const QString& t : d.tabelas(db)) {
        QStringList definicao{t};
        for (const Dialecto::Coluna& c : d.colunas(db, t))
            definicao << c.nome + (c.chave ? QStringLiteral(" (chave)") : QString());
        r << definicao.join(u' ');
        QSqlQuery linhas = executa(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        while (linhas.next()) {
            QStringList valores{t};
            for (int i = 0; i < linhas.record().count(); ++i)
                valores << (linhas.value(i).isNull() ? QStringLiteral("<null>") : linhas.value(i).toString());
            r << valores.join(u'|');
        }
    }
    return r;
}

} // namespace

// The upgrade is the administrator's: on a server it runs on his
// connection, as the year's owner; `posto` is the workstations' connection.
class ActualizacaoEsquemaTeste : public BaseTeste {
protected:
    QSqlDatabase& anoAdministrado()
    {
        posto = &criaBaseAno();
        return administrador();
    }
    QSqlDatabase* posto = nullptr;
};

TEST_F(ActualizacaoEsquemaTeste, LayoutAntigoFicaCompletoESegundaVezNadaMuda)
{
    QSqlDatabase& db = anoAdministrado();
    QStringList declarados;
    for (const auto& c : CamposNovos)
        declarados << QStringLiteral("%1.%2 %3").arg(c[0], c[1], declaracao(db, c[0], c[1]));
    fazLayoutAntigo(db);

    ActualizacaoEsquema::actualiza(db);

    // The fields made as a new year has them (a date as written, a code
    // without regard to case).
    QStringList feitos;
    for (const auto& c : CamposNovos)
        feitos << QStringLiteral("%1.%2 %3").arg(c[0], c[1], declaracao(db, c[0], c[1]));
    EXPECT_EQ(feitos, declarados);
    const QStringList tabelas = Esquema::tabelas(db);
    for (const char* t : TabelasNovas)
        EXPECT_TRUE(tabelas.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
    const QStringList indices = Esquema::indices(db);
    for (const char* i : {"FolhaObsGeral_NF", "Folha", "PrimaryKey", "Ide", "ReqTrans_Numero", "TabPostal_C",
                          "docdesp_Numero"})
        EXPECT_TRUE(indices.contains(QLatin1String(i), Qt::CaseInsensitive)) << i;
    for (const auto& c : CamposNovos)
        EXPECT_TRUE(colunas(db, QLatin1String(c[0])).contains(QLatin1String(c[1]), Qt::CaseInsensitive))
            << c[0] << "." << c[1];

    EXPECT_EQ(colunas(db, "ReqTrans"),
              minusculas({"Numero", "Record", "C", "D", "Dde", "Dpara", "E", "F", "Fpela", "G", "Gde", "Data", "H1",
                          "H2", "I", "Isao", "Ide", "Ival", "Fornecedor"}));
    const QStringList obs{"obs1", "obs2", "obs3", "obs4", "obs5", "obs6", "obs7", "obs8", "obs9", "obs10"};
    EXPECT_EQ(colunas(db, "Observacoes"), obs + QStringList{"record"});
    EXPECT_EQ(colunas(db, "ObservacoesGerais"), obs + QStringList{"record"});
    EXPECT_EQ(colunas(db, "FolhaObsGeral"), QStringList{"numfolha"} + obs + QStringList{"record"});
    EXPECT_EQ(colunas(db, "FolhaTexto"), minusculas({"Folha", "Texto", "Record"}));
    EXPECT_EQ(colunas(db, "Concelhos"), minusculas({"Codigo", "Ilha", "Descricao", "NumRegisto"}));
    EXPECT_EQ(colunas(db, "Freguesias"), minusculas({"Codigo", "Ilha", "Concelho", "Descricao", "NumRegisto"}));

    // The table made with its first field only got its counter, its rows numbered in order,
    // and the counter goes on from there.
    EXPECT_EQ(colunas(db, "Ilhas"), minusculas({"Codigo", "Descricao", "NumRegisto"}));
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT NumRegisto FROM Ilhas WHERE Codigo = 'TER'")), 2);
    executa(db, "INSERT INTO Ilhas (Codigo) VALUES ('FAI')");
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT NumRegisto FROM Ilhas WHERE Codigo = 'FAI'")), 3);
    executa(db, "INSERT INTO ReqTrans (Numero) VALUES ('0000000001')");
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT Record FROM ReqTrans")), 1);

    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT conta FROM movfolha")), "01.01.01.010101.A");
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT rubrica FROM movfor WHERE Portaria = 0")), "01.01.01.010101.A");
    EXPECT_EQ(Sql::valor(db, "SELECT Portaria FROM movfolha").toInt(), 0);
    EXPECT_FALSE(Sql::valor(db, "SELECT Portaria FROM movfolha").isNull());
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT Portaria FROM movfor WHERE rubrica LIKE '02%'")), 1);

    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT DescPagRosto FROM configura")),
              "Pague o tesoureiro em Lisboa" + Sufixo);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT DescRecRosto FROM configura")),
              "Recebi do tesoureiro em Lisboa" + Sufixo);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT DescRecTesouRosto FROM configura")),
              "Recebeu o tesoureiro em Lisboa" + Sufixo);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT DescRodapeRosto FROM configura")),
              "DADOZEVIZI DAZUDOZI RI DORIVOZO, REZAZORAVAR E ZERORAZUVUVEZ OZEDUZE");
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT DESCRICAO FROM tabpostal WHERE Codigo = '1000-001'")), "Lisboa");
    // What the upgrade made, the workstations write as the rest.
    executa(*posto, "INSERT INTO Freguesias (Codigo, Descricao) VALUES ('0001', 'Sé')");
    executa(*posto, "UPDATE Ilhas SET Descricao = 'Terceira' WHERE Codigo = 'TER'");
    EXPECT_EQ(Sql::inteiro(Sql::valor(*posto, "SELECT count(*) FROM FolhaTexto")), 0);

    const QStringList antes = conteudo(db);
    ActualizacaoEsquema::actualiza(db);
    EXPECT_EQ(conteudo(db), antes);
}

TEST_F(ActualizacaoEsquemaTeste, TextosDaCapaNaoSobrepoemOsDoUtilizador)
{
    QSqlDatabase& db = anoAdministrado();
    executa(db, "INSERT INTO configura (entidade, local, DescRecRosto) VALUES ('001', NULL, 'Texto nosso')");
    executa(db, "INSERT INTO configura (entidade, local) VALUES ('002', 'Porto')"); // not the first row
    ActualizacaoEsquema::actualizaCampos(db);
    QSqlQuery q = executa(db, "SELECT DescPagRosto, DescRecRosto FROM configura ORDER BY rowid");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Pague o tesoureiro em " + Sufixo); // two blanks: no place
    EXPECT_EQ(q.value(1).toString(), "Texto nosso");
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
}

TEST_F(ActualizacaoEsquemaTeste, FicheiroNovoTemTodasAsTabelas)
{
    QSqlDatabase& db = anoAdministrado();
    const QStringList tabelas = Esquema::tabelas(db);
    for (const char* t : TabelasNovas)
        EXPECT_TRUE(tabelas.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
}

// The layout as the engine reads its scripts: a quoted ";", "--", "(" or
// ",", a statement in a comment, and a guard of amounts, which the
// catalogue does not show, each read right; a declaration read back makes
// the same column again.
TEST(EsquemaDefinido, LidoComoOMotorLeOsScripts)
{
    const QList<Esquema::Tabela> t = Esquema::leTabelas(
        {"CREATE TABLE um (\n"
         "    nota TEXT COLLATE NOCASE DEFAULT 'a; -- (b,',  -- 10; (a note, with a comma)\n"
         "    valor INTEGER CHECK (typeof(valor) IN ('integer','null')),  -- amount\n"
         "    n INTEGER,\n"
         "    record INTEGER PRIMARY KEY AUTOINCREMENT\n"
         ");\n"
         "-- CREATE TABLE falsa (x TEXT);\n"
         "CREATE INDEX um_nota ON um (nota);",
         "CREATE TABLE dois (x TEXT DEFAULT ';'); CREATE UNIQUE INDEX dois_x ON dois (x)"});
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].nome, "um");
    EXPECT_TRUE(t[0].criacao.startsWith("CREATE TABLE um (\n    nota TEXT COLLATE NOCASE DEFAULT 'a; -- (b,',"))
        << t[0].criacao.toStdString();
    ASSERT_EQ(t[0].indices.size(), 1);
    EXPECT_EQ(t[0].indices[0].nome, "um_nota");
    EXPECT_EQ(t[0].indices[0].tabela, "um");
    EXPECT_EQ(t[0].indices[0].colunas, QStringList{"nota"});
    EXPECT_FALSE(t[0].indices[0].unico);
    EXPECT_EQ(t[0].indices[0].criacao, "CREATE INDEX um_nota ON um (nota)");
    const struct {
        const char* nome;
        const char* declaracao;
        bool contador, montante;
    } colunas[] = {{"nota", "TEXT COLLATE NOCASE DEFAULT 'a; -- (b,'", false, false},
                   {"valor", "INTEGER CHECK (typeof(valor) IN ('integer','null'))", false, true},
                   {"n", "INTEGER", false, false},
                   {"record", "INTEGER PRIMARY KEY AUTOINCREMENT", true, false}};
    ASSERT_EQ(t[0].colunas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(colunas[i].nome);
        const Esquema::Coluna& c = t[0].colunas[i];
        EXPECT_EQ(c.nome, colunas[i].nome);
        EXPECT_EQ(c.declaracao, colunas[i].declaracao);
        EXPECT_EQ(c.contador, colunas[i].contador);
        EXPECT_EQ(c.montante, colunas[i].montante);
    }
    EXPECT_EQ(t[1].nome, "dois");
    ASSERT_EQ(t[1].colunas.size(), 1);
    EXPECT_EQ(t[1].colunas[0].declaracao, "TEXT DEFAULT ';'");
    ASSERT_EQ(t[1].indices.size(), 1);
    EXPECT_TRUE(t[1].indices[0].unico);
    EXPECT_EQ(t[1].indices[0].criacao, "CREATE UNIQUE INDEX dois_x ON dois (x)");

    QStringList outra;
    for (const Esquema::Coluna& c : t[0].colunas)
        outra << c.nome + u' ' + c.declaracao;
    const QList<Esquema::Tabela> refeita =
        Esquema::leTabelas({"CREATE TABLE um (" + outra.join(", ") + ")"});
    ASSERT_EQ(refeita.size(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(refeita[0].colunas.value(i).declaracao, t[0].colunas[i].declaracao);
}

// The layout read so is a new year's, on either engine: each table with its
// columns in their order and its indexes; the documents' key a counter, their
// amounts guarded.
TEST_F(ActualizacaoEsquemaTeste, EsquemaDefinidoEODeUmAnoNovo)
{
    QSqlDatabase& db = anoAdministrado();
    const QStringList indices = minusculas(Esquema::indices(db));
    for (const Esquema::Tabela& t : Esquema::definidas()) {
        SCOPED_TRACE(t.nome.toStdString());
        QStringList nomes;
        for (const Esquema::Coluna& c : t.colunas)
            nomes << c.nome.toLower();
        EXPECT_EQ(nomes, colunas(db, Dialecto::de(db).tabela(db, t.nome)));
        for (const Esquema::Indice& i : t.indices)
            EXPECT_TRUE(indices.contains(i.nome.toLower())) << i.nome.toStdString();
        if (t.nome == "movfor") {
            QStringList montantes, contadores;
            for (const Esquema::Coluna& c : t.colunas) {
                if (c.montante)
                    montantes << c.nome;
                if (c.contador)
                    contadores << c.nome;
            }
            EXPECT_EQ(montantes, QStringList({"valor", "descp", "descv"}));
            EXPECT_EQ(contadores, QStringList{"record"});
            const auto i = std::find_if(t.indices.cbegin(), t.indices.cend(),
                                        [](const Esquema::Indice& x) { return x.nome == "movfor_t_n_f"; });
            ASSERT_NE(i, t.indices.cend());
            EXPECT_EQ(i->colunas, QStringList({"tipo", "numero", "fornecedor"}));
        }
    }
}

TEST_F(ActualizacaoEsquemaTeste, AcrescentaCampoSoOndePode)
{
    QSqlDatabase& db = anoAdministrado();
    using namespace ActualizacaoEsquema;
    EXPECT_FALSE(AcrescentaCampo(db, "NaoExiste", "X", Texto, 10, false));
    EXPECT_FALSE(AcrescentaCampo(db, "MOVFOR", "rubrica", Texto, 20, false));
    EXPECT_FALSE(AcrescentaCampo(db, "movfor", "Outro", Longo, 0, true)); // movfor has its counter
    EXPECT_TRUE(AcrescentaCampo(db, "movfor", "Novo", Moeda, 0, false));
    EXPECT_TRUE(colunas(db, "movfor").contains("novo"));
}

TEST_F(ActualizacaoEsquemaTeste, MontantesGanhamAGuardaOndeATabelaEFeitaDeNovo)
{
    QSqlDatabase& db = anoAdministrado();
    fazLayoutAntigo(db);
    // A ReqTrans of a release without the counter, its amount unguarded: the
    // counter makes it again, and the guard comes with it.
    executa(db, Dialecto::de(db).esquema("CREATE TABLE ReqTrans (Numero TEXT COLLATE NOCASE, Ival INTEGER)"));
    executa(db, "INSERT INTO ReqTrans (Numero, Ival) VALUES ('0000000001', 125000), ('0000000002', NULL)");
    ActualizacaoEsquema::actualiza(db);

    EXPECT_EQ(Sql::montante(Sql::valor(db, "SELECT Ival FROM ReqTrans WHERE Record = 1")), Montante::deBruto(125000));
    EXPECT_TRUE(Sql::valor(db, "SELECT Ival FROM ReqTrans WHERE Record = 2").isNull());
    // Fields added to older tables carry the guard too: a decimal is refused.
    // (A server's BIGINT refuses the text; the real bound as a number it
    // would round, and only the file's guard refuses: the program binds
    // amounts as integers on both.)
    const char* const guardados[][2] = {{"ReqTrans", "Ival"}, {"configura", "ConvEuro"}, {"recibos", "ConvEuro"},
                                        {"planoexcel", "OrcaCat"}, {"planoexcel", "OrcaPago"}};
    QVariantList decimais{QStringLiteral("12.5")};
    if (!anosNoServidor())
        decimais << 12.5;
    for (const auto& c : guardados)
        for (const QVariant& v : decimais)
            EXPECT_THROW(executa(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                         .arg(QLatin1String(c[0]), QLatin1String(c[1])),
                                 {v}),
                         ErroBD)
                << c[0] << "." << c[1] << " " << v.toString().toStdString();

    const QStringList antes = conteudo(db);
    ActualizacaoEsquema::actualiza(db);
    EXPECT_EQ(conteudo(db), antes);
}

TEST_F(ActualizacaoEsquemaTeste, IndiceUnicoImpedidoPorRepetidosNaoDesfazORestoDoPasso)
{
    QSqlDatabase& db = anoAdministrado();
    fazLayoutAntigo(db);
    executa(db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('1000-001', 'Lisboa (repetido)')");

    const ActualizacaoEsquema::IndicesNaoCriados falhas = ActualizacaoEsquema::actualiza(db);

    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].indice, "TabPostal_C");
    EXPECT_EQ(falhas[0].coluna, "Codigo");
    const QStringList indices = Esquema::indices(db);
    EXPECT_FALSE(indices.contains("TabPostal_C", Qt::CaseInsensitive));
    EXPECT_TRUE(indices.contains("docdesp_Numero", Qt::CaseInsensitive));
    EXPECT_TRUE(Esquema::tabelas(db).contains("FolhaTexto", Qt::CaseInsensitive));
    EXPECT_TRUE(colunas(db, "movfor").contains("usadataalternativa"));
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT COUNT(*) FROM tabpostal")), 2);
}

TEST_F(ActualizacaoEsquemaTeste, PassoQueFalhaDeixaOFicheiroComoEstava)
{
    QSqlDatabase& db = anoAdministrado();
    fazLayoutAntigo(db);
    // The table, which the upgrade makes when missing, cannot be made: its
    // name is taken.
    executa(db, "DROP TABLE movfolha");
    executa(db, "CREATE VIEW movfolha AS SELECT 1 AS numfolha");
    const QStringList antes = conteudo(db);
    try {
        ActualizacaoEsquema::actualiza(db);
        ADD_FAILURE() << "actualizado";
    } catch (const ErroBD& e) {
        EXPECT_TRUE(e.detalhe().contains("criar a tabela movfolha")) << e.detalhe().toStdString();
    }
    EXPECT_EQ(conteudo(db), antes);
}

namespace {

// What the year's check names, a line each.
QStringList defeitos(QSqlDatabase& db)
{
    QStringList r;
    for (const ActualizacaoEsquema::Defeito& d : ActualizacaoEsquema::verifica(db))
        r << d.texto();
    return r;
}

} // namespace

// The year beside a new year's layout. A whole one lacks nothing. One whose
// supplier file lost its index of names (dropped by hand) has it named, the
// upgrade's indexes step asked for it; with a table, a field, and a field and
// its index of a table only the upgrade defines dropped too (and on a server
// one of the program's functions and a table of the saves' marks), each is
// named, saying that the upgrade makes it. The upgrade makes every one, and
// the year is whole again. The workstations' connection asks.
TEST_F(ActualizacaoEsquemaTeste, VerificacaoNomeiaOQueFaltaEAActualizacaoFazTudo)
{
    QSqlDatabase& db = anoAdministrado();
    const bool servidor = Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL;
    EXPECT_EQ(defeitos(*posto), QStringList{});
    const ActualizacaoEsquema::Falta inteiro = ActualizacaoEsquema::falta(db, ActualizacaoEsquema::TodosPassos);
    EXPECT_FALSE(inteiro.tabelas || inteiro.indexados || inteiro.campos);

    administra("DROP INDEX fornecedor_n");
    const QString indiceNomes =
        QStringLiteral("Falta o indexado fornecedor_n da tabela fornecedor (NOME): a actualização fá-lo.");
    EXPECT_EQ(defeitos(*posto), QStringList{indiceNomes});
    const ActualizacaoEsquema::Falta soIndice = ActualizacaoEsquema::falta(db, ActualizacaoEsquema::TodosPassos);
    EXPECT_TRUE(soIndice.indexados);
    EXPECT_FALSE(soIndice.tabelas || soIndice.campos);

    administra("DROP TABLE Tabiva");
    administra("ALTER TABLE bancos DROP COLUMN DESCRICAO");
    administra("DROP INDEX Folha");
    administra("ALTER TABLE FolhaTexto DROP COLUMN Folha");
    QStringList esperados{
        "Falta a tabela Tabiva: a actualização fá-la, com os seus indexados.",
        "Falta o campo DESCRICAO da tabela bancos: a actualização fá-lo.",
        "Falta o campo Folha da tabela FolhaTexto: a actualização fá-lo.",
        "Falta o indexado Folha da tabela FolhaTexto (Folha): a actualização fá-lo.",
        indiceNomes,
    };
    if (servidor) {
        executa(db, "DROP TABLE publ_gravacoes.esperas");
        executa(db, "DROP FUNCTION ucase(text)");
        esperados << "Falta a tabela das marcas das gravações ou a das sessões paradas (esquema publ_gravacoes): a "
                     "actualização fá-la."
                  << "As funções do programa no ano são de outra versão, ou falta alguma: a actualização fá-las de "
                     "novo.";
    }
    EXPECT_EQ(defeitos(*posto), esperados);
    const ActualizacaoEsquema::Falta varios = ActualizacaoEsquema::falta(db, ActualizacaoEsquema::TodosPassos);
    EXPECT_TRUE(varios.tabelas && varios.indexados && varios.campos);

    EXPECT_TRUE(ActualizacaoEsquema::actualiza(db).empty());
    EXPECT_EQ(defeitos(*posto), QStringList{});
    EXPECT_TRUE(minusculas(Esquema::indices(db)).contains("fornecedor_n"));
    EXPECT_EQ(colunas(db, "FolhaTexto"), minusculas({"Texto", "Record", "Folha"}));
    executa(*posto, "INSERT INTO FolhaTexto (Folha, Texto) VALUES ('1', 'Um')");
    EXPECT_EQ(Sql::texto(Sql::valor(*posto, "SELECT Texto FROM FolhaTexto WHERE Folha = '1'")), "Um");
}

// On a server, a year lacking the table of the saves' marks alone, or whose
// functions are of another version (all there, but marked by another
// release's script), is not whole: each is named, and the upgrade makes it
// whole.
TEST_F(ActualizacaoEsquemaTeste, VerificacaoNomeiaMarcasEFuncoesDeOutraVersao)
{
    SO_SERVIDOR("as marcas e as funções de um ano no servidor");
    QSqlDatabase& db = anoAdministrado();
    const struct {
        const char* falta;
        const char* dito;
    } casos[] = {
        {"DROP TABLE publ_gravacoes.marcas", "Falta a tabela das marcas das gravações ou a das sessões paradas "
                                             "(esquema publ_gravacoes): a actualização fá-la."},
        {"COMMENT ON SCHEMA publ IS 'publ 0000'",
         "As funções do programa no ano são de outra versão, ou falta alguma: a actualização fá-las de novo."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falta);
        executa(db, c.falta);
        EXPECT_EQ(defeitos(*posto), QStringList{QString::fromUtf8(c.dito)});
        EXPECT_TRUE(ActualizacaoEsquema::actualiza(db).empty());
        EXPECT_EQ(defeitos(*posto), QStringList{});
    }
}

// A unique index that repeated values keep from being made (the supplier
// file's key, dropped by hand, and two suppliers of one code since) is
// named with them; the upgrade reports it not made, as ever, and makes it
// once they are put right. A damaged year, whose audit table is a view, is
// named so, with what to do, and the upgrade refuses it as it did; the check
// names it still.
TEST_F(ActualizacaoEsquemaTeste, VerificacaoDeIndiceImpedidoEDeAnoDanificado)
{
    QSqlDatabase& db = anoAdministrado();
    administra("DROP INDEX fornecedor_c");
    executa(*posto, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Um'), ('00000001', 'Outro')");
    const QStringList impedido{"Falta o indexado fornecedor_c da tabela fornecedor (CODIGO): há valores repetidos em "
                               "CODIGO, que o impedem; corrija-os e a actualização fá-lo."};
    EXPECT_EQ(defeitos(*posto), impedido);
    const ActualizacaoEsquema::IndicesNaoCriados falhas = ActualizacaoEsquema::actualiza(db);
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].indice, "fornecedor_c");
    EXPECT_EQ(defeitos(*posto), impedido);
    executa(*posto, "DELETE FROM fornecedor WHERE NOME = 'Outro'");
    EXPECT_TRUE(ActualizacaoEsquema::actualiza(db).empty());
    EXPECT_EQ(defeitos(*posto), QStringList{});

    administra("DROP TABLE History");
    executa(db, "CREATE VIEW History AS SELECT 1 AS record");
    const QStringList danificado{
        "A tabela History é neste ano uma vista (um ano danificado): a actualização não o corrige. Reponha a tabela "
        "(de uma cópia de segurança do ano, por exemplo); ou mude o nome a esse objecto, ou apague-o, e a "
        "actualização faz a tabela, vazia."};
    EXPECT_EQ(defeitos(*posto), danificado);
    try {
        ActualizacaoEsquema::actualiza(db);
        ADD_FAILURE() << "actualizado";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.detalhe(), "O ano não foi actualizado (nada foi alterado): não foi possível criar a tabela "
                               "History: o ano tem, com esse nome, uma vista em vez da tabela (um ano danificado). "
                               "Mude o nome a esse objecto, ou apague-o, e repita a actualização.");
    }
    EXPECT_EQ(defeitos(*posto), danificado);
}

namespace {

// `n` documents of an earlier release: "L1", "L2", ... with their Portaria
// flag left empty, every other one with its heading in small letters.
void documentosAntigos(QSqlDatabase& db, int n)
{
    executa(db,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO movfor (tipo, numero, rubrica, Portaria) SELECT 'FT', 'L' || i, CASE WHEN i % 2 = 0 "
            "THEN '01.01.01.010101.a' ELSE '01.01.01.010101.A' END, NULL FROM n",
            {n});
}

qint64 contagem(QSqlDatabase& db, const char* sql) { return Sql::inteiro(Sql::valor(db, QString::fromLatin1(sql))); }

} // namespace

// The documents' flags and codes are put right batch after batch, each
// batch kept: a run stopped after two of them (its connection lost) says so
// and what to do, and the next run finishes the job. A station's writes
// meanwhile stay as it made them: a flag it set between two batches, or in
// a save the batch then waits for (on a server), its code in capitals; a
// document it adds once a run began is the next run's, so that a run ends
// whatever the stations add.
TEST_F(ActualizacaoEsquemaTeste, RegistosAcertadosAosLotesEAcabadosNaVezSeguinte)
{
    QSqlDatabase& db = anoAdministrado();
    const bool servidor = Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL;
    constexpr int Documentos = 2 * ActualizacaoLinhas::Lote + 500;
    documentosAntigos(db, Documentos);
    executa(db, "INSERT INTO movfolha (numfolha, conta) VALUES ('1', '01.01.01.010101.b')");
    qint64 marcado = 0;
    int lotes = 0;
    std::atomic<bool> repetido{false};
    const EscutaPontos pontos([&](const char* ponto) {
        if (qstrcmp(ponto, "actualizacao.lote.repete") == 0)
            repetido = true;
        if (qstrcmp(ponto, "actualizacao.lote") != 0)
            return;
        // The sheet line's batch, then the documents'.
        switch (++lotes) {
        case 2: // between two batches, a flag set on a document still to put right
            marcado = Sql::inteiro(Sql::valor(*posto, "SELECT max(record) FROM movfor WHERE Portaria IS NULL"));
            executa(*posto, "UPDATE movfor SET Portaria = 1 WHERE record = ?", {marcado});
            break;
        case 3:
            throw ErroBD(ErroBD::SemLigacaoServidor, Dialecto::textoLigacaoPerdida());
        case 4: // the next run's first batch made, a new document without a flag
            executa(*posto, "INSERT INTO movfor (tipo, numero, rubrica) VALUES ('FT', 'N1', '02.01.01.010101.c')");
            break;
        default:
            break;
        }
    });
    try {
        ActualizacaoEsquema::actualiza(db);
        ADD_FAILURE() << "actualizado sem ligação";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor);
        EXPECT_TRUE(e.detalheVisivel());
        EXPECT_EQ(e.detalhe(), "A estrutura do ano ficou actualizada, mas parte dos registos de movfor ficou por "
                               "acertar (o campo Portaria vazio, ou o código da rubrica com minúsculas): perdeu-se a "
                               "ligação ao servidor. Repita a actualização, que acerta os que faltam.");
    }
    EXPECT_EQ(contagem(db, "SELECT count(*) FROM movfolha WHERE Portaria IS NULL OR conta || '' <> ucase(conta)"), 0);
    EXPECT_EQ(contagem(db, "SELECT count(*) FROM movfor WHERE numero LIKE 'L%' AND Portaria IS NULL"),
              Documentos - 2 * ActualizacaoLinhas::Lote - 1);

    // On a server, a station's save holds a document still to put right
    // until the next run's batch has met it, given up its wait for it (made
    // short here) and is tried again.
    const qint64 retido = Sql::inteiro(Sql::valor(db, "SELECT min(record) FROM movfor WHERE Portaria IS NULL"));
    std::promise<void> retida;
    bool esperou = false;
    QString erroEstacao;
    if (servidor)
        executa(db, "SET lock_timeout = 300");
    const auto repoe = qScopeGuard([&] {
        if (servidor)
            executa(db, "RESET lock_timeout");
    });
    std::thread estacao;
    if (servidor) {
        estacao = std::thread([&] {
            bool avisou = false;
            try {
                Ligacao l(caminhoBase());
                Transacao t(l.db());
                executa(l.db(), "UPDATE movfor SET Portaria = 1, rubrica = '01.01.01.010101.d' WHERE record = ?",
                        {retido});
                retida.set_value();
                avisou = true;
                // The bound is for a failure only.
                const QDeadlineTimer limite(30000);
                while (!esperou && !limite.hasExpired()) {
                    esperou = repetido;
                    QThread::msleep(10);
                }
                t.commit();
            } catch (const ErroBD& e) {
                erroEstacao = e.detalhe();
            }
            if (!avisou)
                retida.set_value();
        });
        retida.get_future().wait();
    }
    EXPECT_NO_THROW(ActualizacaoEsquema::actualiza(db));
    if (estacao.joinable())
        estacao.join();
    EXPECT_EQ(erroEstacao, "");
    EXPECT_EQ(esperou, servidor);
    EXPECT_EQ(contagem(db, "SELECT count(*) FROM movfor WHERE numero LIKE 'L%' AND (Portaria IS NULL OR "
                           "rubrica || '' <> ucase(rubrica))"),
              0);
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT Portaria FROM movfor WHERE record = ?", {marcado})), 1);
    if (servidor) {
        EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT rubrica || ' ' || Portaria FROM movfor WHERE record = ?",
                                        {retido})),
                  "01.01.01.010101.D 1");
    }
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT coalesce(CAST(Portaria AS TEXT), 'nulo') || ' ' || rubrica FROM movfor "
                                        "WHERE numero = 'N1'")),
              "nulo 02.01.01.010101.c");
    EXPECT_EQ(lotes, 4);
}

class ActualizaBaseDadosTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        SO_FICHEIRO("o que se ensaia é o ficheiro do ano");
        FicheiroBaseDados = QDir(pasta()).filePath(FicheiroAno::nome(2026));
        Esquema::criaBaseDadosAno(FicheiroBaseDados);
    }
};

TEST_F(ActualizaBaseDadosTeste, MensagensDosPassos)
{
    RespostasDialogo respostas;
    EXPECT_TRUE(ActualizaTabelas());
    EXPECT_TRUE(ActualizaIndexados());
    EXPECT_TRUE(ActualizaCampos());
    EXPECT_EQ(respostas.textos(), QStringList({"Actualização de tabelas decorrida com sucesso !",
                                               "Actualização de indexados decorrida com sucesso !",
                                               "Actualização de campos decorrida com sucesso !"}));
}

TEST_F(ActualizaBaseDadosTeste, OutraLigacaoAbertaImpedeCadaPasso)
{
    Ligacao outra(FicheiroBaseDados);
    executa(outra.db(), "DROP TABLE Ilhas");
    RespostasDialogo respostas;
    EXPECT_FALSE(ActualizaBaseDados());
    EXPECT_FALSE(ActualizaTabelas());
    EXPECT_EQ(respostas.textos(), QStringList({"Ficheiro bloqueado por outro utilizador",
                                               "Ficheiro bloqueado por outro utilizador"}));
    EXPECT_FALSE(Esquema::tabelas(outra.db()).contains("Ilhas"));
}

TEST_F(ActualizaBaseDadosTeste, CodigosPostaisRepetidosNomeiamATabelaEmVezDoSucesso)
{
    {
        Ligacao l(FicheiroBaseDados);
        executa(l.db(), "DROP INDEX TabPostal_C");
        executa(l.db(), "DROP TABLE Ilhas");
        executa(l.db(), "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('1000-001', 'Lisboa'), "
                        "('1000-001', 'Lisboa (repetido)')");
    }
    RespostasDialogo respostas;
    EXPECT_FALSE(ActualizaIndexados());
    EXPECT_FALSE(ActualizaCampos());
    EXPECT_FALSE(ActualizaBaseDados());
    const QString falha = "não concluída !\nNão foi possível criar o indexado TabPostal_C da tabela tabpostal: "
                          "há valores repetidos em Codigo.\nCorrija os valores repetidos e repita a actualização.";
    EXPECT_EQ(respostas.textos(),
              QStringList({"Actualização de indexados " + falha, "Actualização de campos " + falha,
                           "Actualização de tabelas decorrida com sucesso !", "Actualização de indexados " + falha,
                           "Actualização de campos decorrida com sucesso !"}));

    // The rest of the upgrade is kept, the rows as they were.
    Ligacao l(FicheiroBaseDados);
    EXPECT_TRUE(Esquema::tabelas(l.db()).contains("Ilhas", Qt::CaseInsensitive));
    EXPECT_FALSE(Esquema::indices(l.db()).contains("TabPostal_C", Qt::CaseInsensitive));
    EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT COUNT(*) FROM tabpostal")), 2);
}

namespace {

// The year file as an earlier release left it, its texts folded by the
// engine's own NOCASE (ASCII letters only): its mark taken away, its indexes
// rebuilt so, and suppliers written there as that release took them.
void dobraAntiga(const QString& caminho, const QStringList& codigos)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(caminho).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, "PRAGMA user_version=0; REINDEX NOCASE;", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const QString& c : codigos) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO fornecedor (CODIGO, NOME) VALUES (?1, ?1)", -1, &s, nullptr);
        const QByteArray b = c.toUtf8();
        sqlite3_bind_text(s, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << b.constData();
        sqlite3_finalize(s);
    }
    sqlite3_close(h);
}

QString fornecedor(QSqlDatabase& db, const QString& codigo)
{
    return Sql::texto(Sql::valor(db, "SELECT CODIGO FROM fornecedor WHERE CODIGO = ?", {codigo}));
}

} // namespace

// An older file holds codes whose capitals are accented letters, in the
// order of its ASCII folding. Until it is upgraded it compares as it always
// did, every code found as it is written (read in the new folding, its index
// would hide "ábaco" behind "água"); the upgrade rebuilds its indexes in the
// folding of every letter, and a code is then found whatever its case.
TEST_F(ActualizaBaseDadosTeste, FicheiroAntigoPassaADobrarTodasAsLetras)
{
    const QStringList codigos{"ÁGUA", "ÂNCORA", "ábaco", "Éter", "zeta"};
    dobraAntiga(FicheiroBaseDados, codigos);
    {
        Ligacao l(FicheiroBaseDados);
        EXPECT_EQ(Ligacao::dobra(l.db()), Ligacao::Dobra::Ascii);
        for (const QString& c : codigos)
            EXPECT_EQ(fornecedor(l.db(), c), c);
        EXPECT_EQ(fornecedor(l.db(), "ÁBACO"), "");
        EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "PRAGMA integrity_check")), "ok");
    }
    RespostasDialogo respostas;
    EXPECT_TRUE(ActualizaIndexados());
    EXPECT_EQ(respostas.textos(), QStringList{"Actualização de indexados decorrida com sucesso !"});

    Ligacao l(FicheiroBaseDados);
    EXPECT_EQ(Ligacao::dobra(l.db()), Ligacao::Dobra::TodasLetras);
    EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "PRAGMA integrity_check")), "ok");
    const char* const procuras[][2] = {
        {"água", "ÁGUA"}, {"âncora", "ÂNCORA"}, {"ÁBACO", "ábaco"}, {"éTER", "Éter"}, {"ZETA", "zeta"}};
    for (const auto& p : procuras)
        EXPECT_EQ(fornecedor(l.db(), QString::fromUtf8(p[0])), QString::fromUtf8(p[1])) << p[0];
    QStringList ordem;
    Sql::percorre(l.db(), "SELECT CODIGO FROM fornecedor ORDER BY CODIGO", {},
                  [&](const QSqlQuery& q) { ordem << q.value(0).toString(); });
    EXPECT_EQ(ordem, QStringList({"zeta", "ábaco", "ÁGUA", "ÂNCORA", "Éter"}));
    try {
        executa(l.db(), "INSERT INTO fornecedor (CODIGO) VALUES ('Água')");
        ADD_FAILURE() << "código repetido aceite";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChaveDuplicada);
    }
}

// Codes that only the folding of every letter makes alike: the upgrade names
// the index, its table and the values, and leaves the file as it was, still
// folding ASCII letters only; once they are put right it goes through.
TEST_F(ActualizaBaseDadosTeste, CodigosQueSoDiferemEmMaiusculasAcentuadasSaoNomeados)
{
    dobraAntiga(FicheiroBaseDados, {"ÁGUA", "água", "Éter", "zeta", "éter"});
    QStringList antes;
    {
        Ligacao l(FicheiroBaseDados);
        antes = conteudo(l.db());
    }
    RespostasDialogo respostas;
    EXPECT_FALSE(ActualizaBaseDados());
    EXPECT_EQ(respostas.textos(),
              QStringList({"Actualização de tabelas decorrida com sucesso !",
                           "Actualização de indexados não concluída !\nNão foi possível refazer o indexado "
                           "fornecedor_c da tabela fornecedor: sem distinguir maiúsculas de minúsculas, também nas "
                           "letras acentuadas, há valores repetidos em CODIGO (\"ÁGUA\", \"água\", \"Éter\", "
                           "\"éter\").\nCorrija os valores repetidos e repita a actualização.",
                           "Actualização de campos decorrida com sucesso !"}));
    {
        Ligacao l(FicheiroBaseDados);
        EXPECT_EQ(conteudo(l.db()), antes);
        EXPECT_EQ(Ligacao::dobra(l.db()), Ligacao::Dobra::Ascii);
        EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "PRAGMA integrity_check")), "ok");
        for (const char* c : {"ÁGUA", "água", "Éter", "éter", "zeta"})
            EXPECT_EQ(fornecedor(l.db(), QString::fromUtf8(c)), QString::fromUtf8(c));
        executa(l.db(), "DELETE FROM fornecedor WHERE CODIGO IN ('água', 'éter')");
    }
    EXPECT_TRUE(ActualizaIndexados());
    Ligacao l(FicheiroBaseDados);
    EXPECT_EQ(Ligacao::dobra(l.db()), Ligacao::Dobra::TodasLetras);
    EXPECT_EQ(fornecedor(l.db(), "água"), "ÁGUA");
}

// A server year made by an earlier version holds that version's functions:
// the upgrade puts this version's in their place, once. A year that bears
// this version's mark is left as it is, so that the upgrade does not rewrite
// the functions every time it runs.
TEST_F(ActualizacaoEsquemaTeste, FuncoesAntigasDoServidorSubstituidasUmaVez)
{
    SO_SERVIDOR("as funções de um ficheiro são as do programa, registadas por cada ligação");
    QSqlDatabase& db = anoAdministrado();
    const auto antiga = [&db](const QString& marca) {
        executa(db, "CREATE OR REPLACE FUNCTION publ_somamesdata_passo(s bigint[], d text, valor bigint) "
                    "RETURNS bigint[] LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT s $$");
        if (!marca.isEmpty())
            executa(db, QStringLiteral("COMMENT ON SCHEMA publ IS '%1'").arg(marca));
    };
    const auto somas = [&db] { return Sql::texto(Sql::valor(db, "SELECT somamesdata(d, v) FROM "
                                                                "(VALUES ('2026-03-05', 7::bigint)) AS t(d, v)")); };
    const auto marca = [&db] {
        return Sql::texto(Sql::valor(db, "SELECT obj_description('publ'::regnamespace, 'pg_namespace')"));
    };
    const QString nova = marca();
    ASSERT_TRUE(nova.startsWith("publ ")) << nova.toStdString();

    antiga("publ antiga");
    ASSERT_EQ(somas(), "0,0,0,0,0,0,0,0,0,0,0,0");
    ActualizacaoEsquema::actualiza(db);
    EXPECT_EQ(somas(), "0,0,7,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(marca(), nova);

    antiga({});
    ActualizacaoEsquema::actualiza(db);
    EXPECT_EQ(somas(), "0,0,0,0,0,0,0,0,0,0,0,0");
}

namespace {

const QStringList SucessoDoMenu{"Actualização de tabelas decorrida com sucesso !",
                                "Actualização de indexados decorrida com sucesso !",
                                "Actualização de campos decorrida com sucesso !"};

// Objects of the year's schema that are not its owner's.
qint64 deOutroDono(QSqlDatabase& db)
{
    return Sql::inteiro(Sql::valor(
        db, "SELECT (SELECT count(*) FROM pg_class WHERE relnamespace = 'publ'::regnamespace AND relowner <> d.datdba) "
            "+ (SELECT count(*) FROM pg_proc WHERE pronamespace = 'publ'::regnamespace AND proowner <> d.datdba) "
            "FROM pg_database d WHERE d.datname = current_database()"));
}

} // namespace

// The menu's upgrade of a year on a server, made by an earlier release.
class ActualizacaoServidor : public ActualizacaoEsquemaTeste {
protected:
    // The year in an older layout; its address as the administrator reaches it.
    QString anoAntigo(void (*layout)(QSqlDatabase&) = fazLayoutAntigo)
    {
        layout(anoAdministrado());
        antes = conteudo(administrador());
        return comoAdministrador(caminhoBase());
    }
    // The year complete and sound: upgraded again, nothing changes, and the
    // workstations write what the upgrade made.
    void actualizado()
    {
        QSqlDatabase& db = administrador();
        const QStringList tabelas = Esquema::tabelas(db);
        for (const char* t : TabelasNovas)
            EXPECT_TRUE(tabelas.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
        for (const auto& c : CamposNovos)
            EXPECT_TRUE(colunas(db, QLatin1String(c[0])).contains(QLatin1String(c[1]), Qt::CaseInsensitive))
                << c[0] << "." << c[1];
        EXPECT_TRUE(Esquema::indices(db).contains("docdesp_numero"));
        EXPECT_EQ(deOutroDono(db), 0);
        const QStringList feito = conteudo(db);
        ActualizacaoEsquema::actualiza(db);
        EXPECT_EQ(conteudo(db), feito);
        executa(*posto, "INSERT INTO Freguesias (Codigo, Descricao) VALUES ('0001', 'Sé')");
        executa(*posto, "UPDATE movfor SET Ilha = 'SMG'");
        EXPECT_EQ(Sql::inteiro(Sql::valor(*posto, "SELECT count(*) FROM ReqTrans")), 0);
    }

    QStringList antes;
};

// As the administrator, signed on at a workstation with his server user:
// the year brought up to date as a file is, every object its owner's.
TEST_F(ActualizacaoServidor, AdministradorActualizaPeloMenu)
{
    SO_SERVIDOR("a actualização de um ano no servidor");
    FicheiroBaseDados = anoAntigo();
    RespostasDialogo respostas;
    EXPECT_TRUE(ActualizaBaseDados());
    EXPECT_EQ(respostas.textos(), SucessoDoMenu);
    actualizado();
}

// At a workstation, whose server user may not change the layout: each step
// says so and names the administrator's command, and changes nothing.
TEST_F(ActualizacaoServidor, PostoDizQuemActualiza)
{
    SO_SERVIDOR("a actualização de um ano no servidor");
    anoAntigo();
    FicheiroBaseDados = caminhoBase();
    QString base;
    const Servidor s = LocalAno::servidor(caminhoBase(), &base);
    const QString recusa =
        QStringLiteral("O utilizador %1 do servidor não pode alterar a estrutura do ano 2026 (base de dados %2).\n"
                       "A actualização de um ano num servidor é feita pelo administrador do servidor, com o comando\n"
                       "    publ_servidor actualiza --host %3 --porta %4 --utilizador <administrador> --ano 2026\n"
                       "ou entrando no programa com o seu utilizador do servidor e actualizando a base de dados neste "
                       "menu.")
            .arg(s.utilizador, base, s.host)
            .arg(s.porta);
    RespostasDialogo respostas;
    EXPECT_FALSE(ActualizaBaseDados());
    EXPECT_FALSE(ActualizaTabelas());
    EXPECT_FALSE(ActualizaIndexados());
    EXPECT_FALSE(ActualizaCampos());
    EXPECT_EQ(respostas.textos(), QStringList(4, recusa));
    EXPECT_EQ(conteudo(administrador()), antes);
}

// A year a release made that kept the saves' marks and no notes of stalled
// sessions: it lacks a table, the notes' one, which the upgrade makes with
// the workstations' rights (added to, read and deleted, never changed); the
// marks it held are kept.
TEST_F(ActualizacaoServidor, AnoComMarcasSemNotasDasSessoesParadas)
{
    SO_SERVIDOR("a actualização de um ano no servidor");
    anoAntigo([](QSqlDatabase& dono) {
        executa(dono, "INSERT INTO publ_gravacoes.marcas (marca) VALUES (7)");
        executa(dono, "DROP TABLE publ_gravacoes.esperas");
    });
    QSqlDatabase& dono = administrador();
    EXPECT_TRUE(ActualizacaoEsquema::falta(dono, ActualizacaoEsquema::TodosPassos).tabelas);
    ActualizacaoEsquema::actualiza(dono);
    EXPECT_FALSE(ActualizacaoEsquema::falta(dono, ActualizacaoEsquema::TodosPassos).tabelas);
    EXPECT_EQ(Sql::inteiro(Sql::valor(dono, "SELECT count(*) FROM publ_gravacoes.marcas WHERE marca = 7")), 1);
    executa(*posto, "INSERT INTO publ_gravacoes.esperas (espera, vista) VALUES ('1/2', 3)");
    EXPECT_EQ(Sql::inteiro(Sql::valor(*posto, "SELECT vista FROM publ_gravacoes.esperas WHERE espera = '1/2'")), 3);
    try {
        executa(*posto, "UPDATE publ_gravacoes.esperas SET vista = 4");
        ADD_FAILURE() << "nota alterada";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::PermissaoNegada);
    }
    executa(*posto, "DELETE FROM publ_gravacoes.esperas WHERE espera = '1/2'");
}

namespace {

// The layout of an earlier release whose supplier file lacks a field too,
// with a supplier: the upgrade changes the suppliers' table as well.
void fazLayoutSemCodigoPostal(QSqlDatabase& dono)
{
    fazLayoutAntigo(dono);
    executa(dono, "ALTER TABLE fornecedor DROP COLUMN CodPost");
    executa(dono, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Um')");
}

// Whether the server process `processo` leaves the server within a
// deadline (one ended goes a moment after its signal).
bool sessaoAcaba(QSqlDatabase& db, int processo)
{
    const QDeadlineTimer prazo(30000);
    while (Sql::existe(db, "SELECT 1 FROM pg_stat_activity WHERE pid = ?", {processo})) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A station's save `escrita` on the year at `local`, lost in the middle as
// its COMMIT left (gravacaoCalada: its session stays, active, waiting for
// the rest, holding what it wrote, behind a relay that keeps its line up),
// while `depois` runs: its server process, and how long from the cut
// `depois` ended.
struct GravacaoParada {
    int processo = 0;
    qint64 feita = -1;
};
GravacaoParada comGravacaoParada(const QString& local, const QString& escrita, const std::function<void()>& depois)
{
    const auto proxy = proxyPara(local);
    Ligacao estacao(atravesDe(*proxy, local));
    QElapsedTimer desdeOCorte;
    GravacaoParada r;
    r.processo = gravacaoCalada(*proxy, estacao, ProxyCorte::Corte::SilencioAntesDoCommit, escrita,
                                [&desdeOCorte] { desdeOCorte.start(); });
    depois();
    r.feita = desdeOCorte.elapsed();
    return r;
}

} // namespace

// A workstation lost in the middle of a save holds a table the upgrade
// changes: a supplier being changed, a document being posted (a new row no
// one else waits for), a supplier only read. The upgrade asks the server who holds its tables,
// notes the stalled session as a save does, waits there until the bound
// from that sighting, ends it, and is made in one run, with no clerk's save
// between; what the lost save wrote is not kept.
TEST_F(ActualizacaoServidor, ActualizadoPassadaUmaGravacaoParada)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    constexpr int Limite = 1500;
    const struct {
        const char* caso;
        const char* escrita;
        const char* perdida; // a count of what it wrote: 0 once undone
    } casos[] = {
        {"um fornecedor alterado", "UPDATE fornecedor SET NOME = 'calado' WHERE CODIGO = '00000001'",
         "SELECT count(*) FROM fornecedor WHERE NOME = 'calado'"},
        {"um documento lançado", "INSERT INTO movfor (tipo, numero, rubrica) VALUES ('FT', 'C1', '02.01.01.010101.B')",
         "SELECT count(*) FROM movfor WHERE numero = 'C1'"},
        // A save that only read the table the upgrade alters (a supplier
        // looked up for a document): the read's lock holds it too.
        {"um fornecedor lido", "SELECT NOME FROM fornecedor WHERE CODIGO = '00000001'", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FicheiroBaseDados = anoAntigo(fazLayoutSemCodigoPostal);
        const EsperasCurtas esperas(2000, 1000);
        const LimiteOciosaEnsaio curto(Limite);
        RespostasDialogo respostas;
        qint64 actualizacao = -1;
        const GravacaoParada parada = comGravacaoParada(caminhoBase(), QString::fromLatin1(c.escrita), [&] {
            QElapsedTimer tempo;
            tempo.start();
            EXPECT_TRUE(ActualizaBaseDados());
            actualizacao = tempo.elapsed();
        });
        EXPECT_EQ(respostas.textos(), SucessoDoMenu);
        // Not before the bound from the upgrade's first sighting.
        EXPECT_GE(actualizacao, Limite - 500);
        EXPECT_LT(parada.feita, 60000);
        EXPECT_TRUE(sessaoAcaba(administrador(), parada.processo));
        if (c.perdida) {
            EXPECT_EQ(Sql::inteiro(Sql::valor(administrador(), QString::fromLatin1(c.perdida))), 0);
        }
        actualizado();
    }
}

// A document an earlier release left to put right, in a save of a
// workstation lost in the middle of it: the batch that meets its row asks
// the server who holds it, notes the stalled session as a save does, waits
// until the bound from that sighting, ends it, and the upgrade goes on to
// the end in one run; as a superuser, and as a member of the years' owner
// who is none.
TEST_F(ActualizacaoServidor, LoteTerminaUmaGravacaoParada)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    constexpr int Limite = 1500;
    const PapelEnsaio membro("adm", "LOGIN CREATEDB", {papeisEnsaio().dono});
    for (const bool superutilizador : {true, false}) {
        SCOPED_TRACE(superutilizador ? "superutilizador" : "membro do dono");
        anoAdministrado();
        documentosAntigos(administrador(), 3);
        std::unique_ptr<Ligacao> comoMembro;
        if (!superutilizador) {
            comoMembro = std::make_unique<Ligacao>(membro.local(caminhoBase()));
            Dialecto::assumeDono(comoMembro->db());
        }
        QSqlDatabase& db = superutilizador ? administrador() : comoMembro->db();
        executa(db, "SET lock_timeout = 300");
        const auto repoe = qScopeGuard([&db] { executa(db, "RESET lock_timeout"); });
        const EsperasCurtas esperas(2000, 1000);
        const LimiteOciosaEnsaio curto(Limite);
        int repetidos = 0;
        const EscutaPontos pontos([&repetidos](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.lote.repete") == 0)
                ++repetidos;
        });
        qint64 actualizacao = -1;
        const QString escrita = QStringLiteral("UPDATE movfor SET numero = 'calado' WHERE numero = 'L2'");
        const GravacaoParada parada = comGravacaoParada(caminhoBase(), escrita, [&] {
            QElapsedTimer tempo;
            tempo.start();
            EXPECT_NO_THROW(ActualizacaoEsquema::actualiza(db));
            actualizacao = tempo.elapsed();
        });
        EXPECT_GE(actualizacao, Limite - 500);
        EXPECT_LT(parada.feita, 60000);
        // Run again as soon as it ended the session, not after the pause a
        // batch a live save holds is tried again after.
        EXPECT_EQ(repetidos, 0);
        EXPECT_TRUE(sessaoAcaba(db, parada.processo));
        EXPECT_EQ(contagem(db, "SELECT count(*) FROM movfor WHERE numero LIKE 'L%' AND Portaria = 0 AND "
                               "rubrica || '' = ucase(rubrica)"),
                  3);
    }
}

// A station whose save holds a table the upgrade changes for longer than the
// upgrade tries to take it: each try meets it at the upgrade's own taking of
// the tables, none goes past, and the upgrade says so in Portuguese; nothing
// of it is kept, the station's save is kept, and the next upgrade goes
// through. A save that held the table since before the upgrade began is
// named, with since when, and left alone, though a stalled session beside it
// that held another table was ended; one that took it while the upgrade
// tried, as a busy office's saves come and go, is not.
TEST_F(ActualizacaoServidor, PostoQueNaoLargaUmaTabelaDeixaOAnoComoEstava)
{
    SO_SERVIDOR("a actualização de um ano no servidor");
    FicheiroBaseDados = anoAntigo(fazLayoutSemCodigoPostal);
    QString base;
    LocalAno::servidor(caminhoBase(), &base);
    const int processo = Sql::valor(*posto, "SELECT pg_backend_pid()").toInt();
    RespostasDialogo respostas;
    for (const bool desdeAntes : {true, false}) {
        SCOPED_TRACE(desdeAntes ? "desde antes" : "durante");
        const qsizetype vistas = respostas.textos().size();
        const QStringList anterior = conteudo(administrador());
        std::optional<Transacao> gravacao;
        const auto grava = [&] {
            gravacao.emplace(*posto);
            executa(*posto, "UPDATE movfor SET Portaria = 2 WHERE rubrica LIKE '02%'");
        };
        const QDateTime aoGravar = QDateTime::currentDateTime();
        if (desdeAntes)
            grava();
        const QDateTime gravou = QDateTime::currentDateTime();
        const LimitesEnsaio prazo({.actualizacao = 1000});
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.toma") == 0 && !gravacao)
                grava();
        });
        GravacaoParada parada;
        if (desdeAntes) {
            constexpr int Limite = 1500;
            const EsperasCurtas esperas(2000, 1000);
            const LimiteOciosaEnsaio curto(Limite);
            const QString escrita = QStringLiteral("UPDATE fornecedor SET NOME = 'calado' WHERE CODIGO = '00000001'");
            parada = comGravacaoParada(caminhoBase(), escrita, [&] { EXPECT_FALSE(ActualizaBaseDados()); });
            EXPECT_TRUE(sessaoAcaba(administrador(), parada.processo));
        } else {
            EXPECT_FALSE(ActualizaBaseDados());
        }
        EXPECT_EQ(conteudo(administrador()), anterior);
        EXPECT_EQ(Sql::valor(*posto, "SELECT pg_backend_pid()").toInt(), processo);
        gravacao->commit();
        const QStringList passados = pontos.passados();
        EXPECT_GE(passados.count("actualizacao.toma"), 1) << passados.join(u' ').toStdString();
        EXPECT_FALSE(passados.contains("actualizacao.tabelas")) << passados.join(u' ').toStdString();
        ASSERT_EQ(respostas.textos().size(), vistas + 1);
        const QString texto = respostas.textos().back();
        if (!desdeAntes) {
            EXPECT_EQ(texto, "Ficheiro bloqueado por outro utilizador\nO ano não foi actualizado: os postos de trabalho "
                             "não deixaram livres, por um momento que fosse, as tabelas que a actualização muda. Nada "
                             "foi alterado; repita a actualização.");
            continue;
        }
        const QRegularExpressionMatch dito =
            QRegularExpression(
                QStringLiteral("^Ficheiro bloqueado por outro utilizador\nO ano não foi actualizado: o que a "
                               "actualização muda está retido, desde antes de ela começar, por outras sessões do "
                               "servidor: movfor, pelo processo %1 do utilizador %2, na base de dados %3, "
                               "(no próprio servidor|do posto [0-9a-f.:]+), numa transacção aberta %4\\. Nada foi "
                               "alterado; repita a actualização quando essas sessões acabarem\\.$")
                    .arg(processo)
                    .arg(QRegularExpression::escape(postoEnsaio().utilizador), QRegularExpression::escape(base),
                         padraoMomento("desde as ", "desde ")))
                .match(texto);
        ASSERT_TRUE(dito.hasMatch()) << texto.toStdString();
        const QDateTime desde = leMomento(dito.captured(2), aoGravar.addMSecs(-1000));
        EXPECT_GE(aoGravar.msecsTo(desde), -1000) << texto.toStdString();
        EXPECT_LE(gravou.msecsTo(desde), 1000) << texto.toStdString();
    }
    EXPECT_EQ(Sql::inteiro(Sql::valor(administrador(), "SELECT Portaria FROM movfor WHERE rubrica LIKE '02%'")), 2);
    EXPECT_EQ(Sql::texto(Sql::valor(administrador(), "SELECT NOME FROM fornecedor WHERE CODIGO = '00000001'")), "Um");
    EXPECT_TRUE(ActualizaBaseDados());
    actualizado();
}

namespace {

// The administrators a server may have, as the year at `local` is reached
// by each: a superuser, a role that may make databases and is a member of
// the years' owner, and one that may also read every statistic.
struct Administrador {
    const char* caso;
    QString local;
};
struct Administradores {
    explicit Administradores(const QString& local)
        : criador("adm", "LOGIN CREATEDB", {papeisEnsaio().dono})
        , estatisticas("adm_estat", "LOGIN CREATEDB", {papeisEnsaio().dono, "pg_read_all_stats"})
        , todos{{"superutilizador", comoAdministrador(local)},
                {"membro do dono", criador.local(local)},
                {"membro do dono com pg_read_all_stats", estatisticas.local(local)}}
    {
    }
    PapelEnsaio criador;
    PapelEnsaio estatisticas;
    std::vector<Administrador> todos;
};

} // namespace

// Every administrator gets past a workstation lost in the middle of a
// supplier save, as the superuser does: the years' owner holds the
// workstations' rights, so that its members see and end their sessions.
// Before that, a live save that held a table since before the upgrade is
// named, and left alone, for each of them too.
TEST_F(ActualizacaoServidor, CadaAdministradorPassaUmaGravacaoParada)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    constexpr int Limite = 2000;
    for (std::size_t i = 0; i < 3; ++i) {
        anoAntigo(fazLayoutSemCodigoPostal);
        const Administradores administradores(caminhoBase());
        const Administrador& a = administradores.todos[i];
        SCOPED_TRACE(a.caso);
        const int processo = Sql::valor(*posto, "SELECT pg_backend_pid()").toInt();
        FicheiroBaseDados = a.local;
        RespostasDialogo respostas;
        {
            const LimitesEnsaio prazo({.actualizacao = 1000});
            Transacao viva(*posto);
            executa(*posto, "UPDATE movfor SET Portaria = 2 WHERE rubrica LIKE '02%'");
            EXPECT_FALSE(ActualizaBaseDados());
            ASSERT_EQ(respostas.textos().size(), 1);
            EXPECT_TRUE(respostas.textos()[0].contains(
                QStringLiteral("por outras sessões do servidor: movfor, pelo processo %1 do utilizador %2,")
                    .arg(processo)
                    .arg(postoEnsaio().utilizador)))
                << respostas.textos()[0].toStdString();
            viva.commit();
        }
        const EsperasCurtas esperas(2000, 1000);
        const LimiteOciosaEnsaio curto(Limite);
        const QString escrita = QStringLiteral("UPDATE fornecedor SET NOME = 'calado' WHERE CODIGO = '00000001'");
        const GravacaoParada parada =
            comGravacaoParada(caminhoBase(), escrita, [] { EXPECT_TRUE(ActualizaBaseDados()); });
        EXPECT_EQ(respostas.textos().mid(1), SucessoDoMenu);
        EXPECT_LT(parada.feita, 60000);
        EXPECT_TRUE(sessaoAcaba(administrador(), parada.processo));
        EXPECT_EQ(contagem(administrador(), "SELECT count(*) FROM fornecedor WHERE NOME = 'calado'"), 0);
        actualizado();
    }
}

// A workstation of a second workstations' role (a member of the first, as
// the README sets one up), lost in the middle of a supplier save: the
// years' owner holds no rights of that role, so an administrator who is no
// superuser may not end its sessions. Each is told the truth, never to
// repeat the upgrade nor that the session is live: one not shown its state
// that whether it is stalled cannot be told, one shown it (pg_read_all_stats)
// that it looks stalled and since when, once the bound from his sighting is
// past; and both which right they lack. The session is left as it was, and
// the superuser then ends it at once (past the bound from that sighting)
// and upgrades the year.
TEST_F(ActualizacaoServidor, AdministradorQueNaoPodeTerminarAParadaOuveAVerdade)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    constexpr int Limite = 2000;
    anoAntigo(fazLayoutSemCodigoPostal);
    const Administradores administradores(caminhoBase());
    const PapelEnsaio segundo("posto2", "LOGIN", {postoEnsaio().utilizador});
    const QString dono = papeisEnsaio().dono;
    const EsperasCurtas esperas(2000, 1000);
    const LimiteOciosaEnsaio curto(Limite);
    const LimitesEnsaio prazo({.actualizacao = 1000});
    RespostasDialogo respostas;
    const QString escrita = QStringLiteral("UPDATE fornecedor SET NOME = 'calado' WHERE CODIGO = '00000001'");
    const GravacaoParada parada = comGravacaoParada(segundo.local(caminhoBase()), escrita, [&] {
        const QStringList anterior = conteudo(administrador());
        FicheiroBaseDados = administradores.todos[1].local;
        EXPECT_FALSE(ActualizaBaseDados());
        FicheiroBaseDados = administradores.todos[2].local;
        QElapsedTimer tempo;
        tempo.start();
        EXPECT_FALSE(ActualizaBaseDados());
        EXPECT_GE(tempo.elapsed(), Limite - 500);
        EXPECT_EQ(conteudo(administrador()), anterior);
        ASSERT_EQ(respostas.textos().size(), 2);
        const QString& oculto = respostas.textos()[0];
        EXPECT_TRUE(oculto.contains(QStringLiteral("do utilizador %1,").arg(segundo.nome()))) << oculto.toStdString();
        EXPECT_TRUE(oculto.contains(QStringLiteral("o servidor não mostra ao utilizador %1 se está parado")
                                        .arg(administradores.criador.nome())))
            << oculto.toStdString();
        const QRegularExpressionMatch visto =
            QRegularExpression(QStringLiteral("parece ter deixado de responder a meio de uma gravação: a sessão do "
                                              "processo \\d+ do utilizador %1, .*, parada %3\\. O utilizador %2 "
                                              "do servidor não a pode terminar: ")
                                   .arg(segundo.nome(), administradores.estatisticas.nome(),
                                        padraoMomento("desde as ", "desde ")))
                .match(respostas.textos()[1]);
        EXPECT_TRUE(visto.hasMatch()) << respostas.textos()[1].toStdString();
        for (const QString& texto : respostas.textos()) {
            EXPECT_TRUE(texto.startsWith("Ficheiro bloqueado por outro utilizador\nO ano não foi actualizado: "))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("faltam-lhe os direitos do papel %1. ").arg(segundo.nome())))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("(GRANT %1 TO %2)").arg(segundo.nome(), dono)))
                << texto.toStdString();
            EXPECT_FALSE(texto.contains("repita")) << texto.toStdString();
            EXPECT_FALSE(texto.contains("desde antes de ela começar")) << texto.toStdString();
        }
        EXPECT_TRUE(Sql::existe(administrador(), "SELECT 1 FROM pg_stat_activity WHERE usename = ?",
                                {segundo.nome()}));
        FicheiroBaseDados = administradores.todos[0].local;
        EXPECT_TRUE(ActualizaBaseDados());
    });
    EXPECT_EQ(respostas.textos().mid(2), SucessoDoMenu);
    EXPECT_LT(parada.feita, 60000);
    EXPECT_TRUE(sessaoAcaba(administrador(), parada.processo));
    actualizado();
}

// A look made as the administrator's own server user, whose session then
// cannot act as the year's owner again (his membership taken away
// meanwhile): the upgrade stops there, says so, and makes no further try as
// his own user; nothing changed.
TEST_F(ActualizacaoServidor, OlharQueNaoRetomaODonoParaAActualizacao)
{
    SO_SERVIDOR("a actualização de um ano no servidor");
    const PapelEnsaio admin("adm_retoma", "LOGIN CREATEDB", {papeisEnsaio().dono});
    anoAntigo(fazLayoutSemCodigoPostal);
    FicheiroBaseDados = admin.local(caminhoBase());
    const QStringList anterior = conteudo(administrador());
    const QString dono = papeisEnsaio().dono;
    Transacao viva(*posto);
    executa(*posto, "UPDATE movfor SET Portaria = 2 WHERE rubrica LIKE '02%'");
    RespostasDialogo respostas;
    bool tirado = false;
    const EscutaPontos pontos([&](const char* ponto) {
        if (qstrcmp(ponto, "paradas.retoma") == 0 && !tirado) {
            tirado = true;
            try {
                admin.tira(dono);
            } catch (const ErroBD& e) {
                ADD_FAILURE() << e.detalhe().toStdString();
            }
        }
    });
    EXPECT_FALSE(ActualizaBaseDados());
    EXPECT_EQ(conteudo(administrador()), anterior);
    viva.commit();
    EXPECT_TRUE(tirado);
    const QStringList passados = pontos.passados();
    EXPECT_EQ(passados.count("actualizacao.toma"), 1) << passados.join(u' ').toStdString();
    EXPECT_FALSE(passados.contains("actualizacao.tabelas")) << passados.join(u' ').toStdString();
    ASSERT_EQ(respostas.textos().size(), 1);
    EXPECT_TRUE(respostas.textos()[0].endsWith(
        QStringLiteral("O ano não foi actualizado: a sessão do servidor deixou de poder agir como %1, dono do ano, "
                       "depois de ver que sessões retinham o que precisava; parou aí, sem fazer mais nada com o "
                       "utilizador %2. Nada foi alterado.")
            .arg(dono, admin.nome())))
        << respostas.textos()[0].toStdString();
}

// A station whose save holds a table the upgrade changes, and ends it when
// the upgrade has missed it once: the upgrade's first try gives up at its
// own taking of the tables, the next has them, and the upgrade ends; the
// station's save is kept.
TEST_F(ActualizacaoServidor, PostoQueLargaATabelaAntesDoPrazoDeixaActualizar)
{
    SO_SERVIDOR("a actualização de um ano no servidor");
    FicheiroBaseDados = anoAntigo();
    std::optional<Transacao> gravacao(std::in_place, *posto);
    executa(*posto, "UPDATE movfor SET Portaria = 2 WHERE rubrica LIKE '02%'");
    RespostasDialogo respostas;
    {
        const EscutaPontos pontos([&gravacao](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.repete") == 0 && gravacao) {
                gravacao->commit();
                gravacao.reset();
            }
        });
        EXPECT_TRUE(ActualizaBaseDados());
        // (A try that meets something else of the server's holding a table,
        // its own upkeep, is tried again as well.) The rows' batches follow;
        // the tables made in the step, and the looks' taking the owner's
        // role again, are not counted.
        QStringList passados = pontos.passados();
        passados.removeAll("actualizacao.cria");
        passados.removeAll("paradas.retoma");
        EXPECT_EQ(passados.mid(passados.indexOf("actualizacao.confirma") + 1),
                  QStringList(passados.count("actualizacao.lote"), "actualizacao.lote"))
            << passados.join(u' ').toStdString();
        passados.removeAll("actualizacao.lote");
        EXPECT_EQ(passados.mid(0, 3), QStringList({"actualizacao.trinco", "actualizacao.toma", "actualizacao.repete"}))
            << passados.join(u' ').toStdString();
        EXPECT_EQ(passados.mid(qMax(passados.size() - 3, 0)),
                  QStringList({"actualizacao.toma", "actualizacao.tabelas", "actualizacao.confirma"}))
            << passados.join(u' ').toStdString();
        EXPECT_EQ(passados.count("actualizacao.tabelas"), 1) << passados.join(u' ').toStdString();
    }
    EXPECT_EQ(respostas.textos(), SucessoDoMenu);
    EXPECT_EQ(Sql::inteiro(Sql::valor(administrador(), "SELECT Portaria FROM movfor WHERE rubrica LIKE '02%'")), 2);
    actualizado();
}

// At the upgrade's last moment before it is confirmed, a station writes a
// table it holds: a postal code, whose table the upgrade holds for an index
// only. The write waits for the upgrade, rather than fail or go first, and
// is made once the upgrade is confirmed.
TEST_F(ActualizacaoServidor, EscritaDeUmPostoEsperaPelaActualizacao)
{
    SO_SERVIDOR("a actualização de um ano no servidor enquanto os postos gravam");
    FicheiroBaseDados = anoAntigo();
    std::atomic<qint64> pid{0};
    std::atomic<bool> acabou{false};
    QString resultado;
    bool esperou = false;
    std::thread escrita;
    RespostasDialogo respostas;
    {
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.confirma") != 0 || escrita.joinable())
                return;
            escrita = std::thread([&] {
                try {
                    Ligacao estacao(caminhoBase());
                    pid = Sql::inteiro(Sql::valor(estacao.db(), "SELECT pg_backend_pid()"));
                    Transacao t(estacao.db());
                    executa(estacao.db(), "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9000-001', 'Funchal')");
                    t.commit();
                    resultado = QStringLiteral("feita");
                } catch (const ErroBD& e) {
                    resultado = QStringLiteral("erro %1: %2").arg(e.numero()).arg(e.detalhe());
                }
                acabou = true;
            });
            // Seen waiting for a lock, or ended; the bound is for a failure only.
            const QDeadlineTimer limite(30000);
            while (!acabou && !esperou && !limite.hasExpired()) {
                esperou = pid != 0 && Sql::existe(administrador(),
                                                  "SELECT 1 WHERE cardinality(pg_blocking_pids(?)) > 0", {pid.load()});
                QThread::msleep(10);
            }
        });
        EXPECT_TRUE(ActualizaBaseDados());
        if (escrita.joinable())
            escrita.join();
    }
    EXPECT_TRUE(esperou);
    EXPECT_EQ(resultado, "feita");
    EXPECT_EQ(respostas.textos(), SucessoDoMenu);
    EXPECT_EQ(Sql::texto(Sql::valor(administrador(), "SELECT DESCRICAO FROM tabpostal WHERE Codigo = '9000-001'")),
              "Funchal");
}

namespace {

// The year's own wait before the server looks for a deadlock, while it
// lives (the server's when empty), for every role or for `papel` only: the
// sessions that start meanwhile take it.
class ImpassesDoAno {
public:
    ImpassesDoAno(const QString& local, const QString& espera, const QString& papel = {})
        : manutencao_(servidorEnsaio().value(), Dialecto::baseManutencao())
    {
        QString base;
        LocalAno::servidor(local, &base);
        alvo_ = papel.isEmpty() ? QStringLiteral("DATABASE %1").arg(base)
                                : QStringLiteral("ROLE %1 IN DATABASE %2").arg(papel, base);
        if (!espera.isEmpty())
            executa(manutencao_.db(), QStringLiteral("ALTER %1 SET deadlock_timeout = '%2'").arg(alvo_, espera));
    }
    ~ImpassesDoAno()
    {
        try {
            executa(manutencao_.db(), QStringLiteral("ALTER %1 RESET deadlock_timeout").arg(alvo_));
        } catch (const ErroBD& e) {
            ADD_FAILURE() << e.what();
        }
    }
    ImpassesDoAno(const ImpassesDoAno&) = delete;
    ImpassesDoAno& operator=(const ImpassesDoAno&) = delete;

private:
    LigacaoServidor manutencao_;
    QString alvo_;
};

qint64 definicao(QSqlDatabase& db, const char* nome)
{
    return Sql::inteiro(Sql::valor(db, "SELECT CAST(setting AS INTEGER) FROM pg_settings WHERE name = ?",
                                   {QString::fromLatin1(nome)}));
}

} // namespace

// The upgrade waits for the tables it changes for less than a station's
// session waits before the server looks for a deadlock, as the server sets
// it, for the year or for the workstations' role alone: a station that then
// waits for one of them is never the one cancelled.
TEST_F(ActualizacaoServidor, EsperaPelasTabelasAbaixoDaProcuraDeImpasses)
{
    SO_SERVIDOR("a actualização de um ano no servidor enquanto os postos gravam");
    anoAntigo();
    const struct {
        const char* espera;
        QString papel;
    } casos[] = {{"", {}}, {"40ms", {}}, {"40ms", postoEnsaio().utilizador}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.espera + (" " + c.papel).toStdString());
        const ImpassesDoAno impasses(caminhoBase(), QString::fromLatin1(c.espera), c.papel);
        Ligacao estacao(caminhoBase());
        const qint64 impasse = definicao(estacao.db(), "deadlock_timeout");
        const std::unique_ptr<Ligacao> dono = ligacaoAdministrador(estacao.db());
        qint64 limite = -1;
        const EscutaPontos pontos([&](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.toma") == 0)
                limite = definicao(dono->db(), "statement_timeout");
        });
        ActualizacaoEsquema::actualiza(dono->db());
        EXPECT_GT(limite, 0);
        EXPECT_LT(limite, impasse);
    }
}

namespace {

// The upgrade of another station, as the administrator, on a thread of its
// own: it holds the year for its upgrade, and, once solta() is called, runs
// `passo` there and lets the year go.
class OutroPosto {
public:
    OutroPosto(const QString& local, std::function<void(QSqlDatabase&)> passo)
    {
        std::promise<void> tomou;
        std::future<void> tomado = tomou.get_future();
        fio_ = std::thread([this, local, passo = std::move(passo), tomou = std::move(tomou)]() mutable {
            bool comecou = false;
            try {
                LigacaoActualizacao ligacao(local, LigacaoActualizacao::Lugar::Menu);
                tomou.set_value();
                comecou = true;
                vai_.get_future().wait();
                passo(ligacao.db());
            } catch (const ErroBD& e) {
                erro_ = e.detalhe();
            } catch (...) {
                erro_ = QStringLiteral("outra excepção");
            }
            if (!comecou)
                tomou.set_value();
        });
        tomado.wait();
    }
    ~OutroPosto() { fim(); }
    OutroPosto(const OutroPosto&) = delete;
    OutroPosto& operator=(const OutroPosto&) = delete;

    void solta()
    {
        if (!soltou_.exchange(true))
            vai_.set_value();
    }
    // Once it ended: the error that stopped it, if one did.
    QString fim()
    {
        solta();
        if (fio_.joinable())
            fio_.join();
        return erro_;
    }

private:
    std::promise<void> vai_;
    std::atomic<bool> soltou_{false};
    QString erro_;
    std::thread fio_;
};

} // namespace

// A station waits for another's upgrade, and is told what the year that
// upgrade left holds: a step the other ran is there, what no one ran is
// named as missing (the saves' marks among the tables), and an index that
// repeated values keep from being made is named with its column (running
// the upgrade again makes it only once the rows are put right).
TEST_F(ActualizacaoServidor, PostoQueEsperouSabeOQueAOutraDeixou)
{
    SO_SERVIDOR("a actualização de um ano no servidor por vários postos");
    const QString Terminou = "A actualização do ano 2026 que decorria noutro posto de trabalho terminou sem o deixar "
                             "actualizado";
    struct Caso {
        const char* nome;
        std::function<void(QSqlDatabase&)> outra;
        bool (*menu)();
        QString dito;
        void (*layout)(QSqlDatabase&) = fazLayoutAntigo;
    };
    const Caso casos[] = {
        {"tabelas, e depois tudo", ActualizacaoEsquema::actualizaTabelas, ActualizaBaseDados,
         Terminou + ": faltam-lhe indexados e campos. Pode completá-lo agora: repita a actualização."},
        {"tabelas, e depois tabelas", ActualizacaoEsquema::actualizaTabelas, ActualizaTabelas,
         "A actualização de tabelas do ano 2026 foi feita noutro posto de trabalho enquanto esperava por essa "
         "actualização: não há nada a repetir."},
        {"indexados, e depois campos", ActualizacaoEsquema::actualizaIndexados,
         ActualizaCampos, Terminou + ": faltam-lhe campos. Pode completá-lo agora: repita a actualização."},
        {"tudo com códigos postais repetidos, e depois tudo",
         [](QSqlDatabase& db) {
             executa(db, "INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('1000-001', 'Lisboa (repetido)')");
             ActualizacaoEsquema::actualiza(db);
         },
         ActualizaBaseDados,
         Terminou + ".\nNão foi possível criar o indexado TabPostal_C da tabela tabpostal: há valores repetidos em "
                    "Codigo.\nCorrija os valores repetidos e repita a actualização."},
        {"indexados num ano a que só faltam as marcas, e depois tudo", ActualizacaoEsquema::actualizaIndexados,
         ActualizaBaseDados, Terminou + ": faltam-lhe tabelas. Pode completá-lo agora: repita a actualização.",
         [](QSqlDatabase& dono) { executa(dono, "DROP SCHEMA publ_gravacoes CASCADE"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FicheiroBaseDados = anoAntigo(c.layout);
        RespostasDialogo respostas;
        OutroPosto outro(FicheiroBaseDados, c.outra);
        {
            const EscutaPontos pontos([&outro](const char* ponto) {
                if (qstrcmp(ponto, "actualizacao.outra") == 0)
                    outro.solta();
            });
            c.menu();
        }
        EXPECT_EQ(outro.fim(), "");
        EXPECT_EQ(respostas.textos(), QStringList{c.dito});
    }
}

namespace {

// Stations that start the menu's upgrade at once, as the administrator: the
// first to hold the year goes on only once each other one has found it held,
// and with `falha` its upgrade then fails; what each was told.
std::optional<std::vector<std::vector<LadoProcesso>>> actualizamJuntos(const QString& ano, int postos, bool falha)
{
    return postosEmRondas(ano, postos, 1, [falha](QSqlDatabase& db, int, int) {
        FicheiroBaseDados = localDe(db);
        PontoParagem::escuta([falha](const char* ponto) {
            if (qstrcmp(ponto, "actualizacao.trinco") == 0 || qstrcmp(ponto, "actualizacao.outra") == 0)
                barreiraPostos();
            if (falha && qstrcmp(ponto, "actualizacao.confirma") == 0)
                throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Falha do ensaio."));
        });
        RespostasDialogo respostas;
        ActualizaBaseDados();
        return respostas.textos().join(u'|');
    });
}

// Each station of one round ran; one was told `primeiro`, each other `outro`.
void umPrimeiro(const std::vector<LadoProcesso>& ronda, const QString& primeiro, const QString& outro)
{
    int primeiros = 0;
    for (const LadoProcesso& p : ronda) {
        EXPECT_TRUE(p.correu) << p.saida.toStdString();
        EXPECT_EQ(p.erro, 0);
        if (p.valor == primeiro)
            ++primeiros;
        else
            EXPECT_EQ(p.valor, outro);
    }
    EXPECT_EQ(primeiros, 1);
}

} // namespace

// Two stations, then eight, upgrading at once: one upgrades, each other one
// waits for it and is told that it left the year upgraded, nothing to repeat
// (never the repair message); the year is whole.
TEST_F(ActualizacaoServidor, PostosAoMesmoTempoUmActualiza)
{
    SO_SERVIDOR("a actualização de um ano no servidor por vários postos");
    for (int postos : {2, 8}) {
        SCOPED_TRACE(postos);
        const auto rondas = actualizamJuntos(anoAntigo(), postos, false);
        if (!rondas)
            return;
        umPrimeiro(rondas->front(), SucessoDoMenu.join(u'|'),
                   "O ano 2026 foi actualizado noutro posto de trabalho enquanto esperava por essa actualização: "
                   "está actualizado, não há nada a repetir.");
        actualizado();
    }
}

// The upgrade the others wait for fails: each is told what the year still
// lacks, and that it may run the upgrade now; the year is as it was.
TEST_F(ActualizacaoServidor, PostosQueEsperamSabemQueAOutraFalhou)
{
    SO_SERVIDOR("a actualização de um ano no servidor por vários postos");
    const auto rondas = actualizamJuntos(anoAntigo(), 3, true);
    if (!rondas)
        return;
    umPrimeiro(rondas->front(), "Falha do ensaio.",
               "A actualização do ano 2026 que decorria noutro posto de trabalho terminou sem o deixar actualizado: "
               "faltam-lhe tabelas, indexados e campos. Pode completá-lo agora: repita a actualização.");
    EXPECT_EQ(conteudo(administrador()), antes);
}

namespace {

const QString RubricaRequisicoes = QStringLiteral("01.01.01.020101.A");
const QString RubricaDocumentos = QStringLiteral("02.01.01.020101.A");
// Waiting supplier documents each station may put in sheets; the last ones
// are kept for the sheet lines after the upgrade (two in its round, two in
// the round after it).
constexpr int DocumentosPorPosto = 80;
constexpr int DocumentosDepois = 4;

// The server's lock the upgrading station holds while it upgrades: the
// stations' sign of the upgrade's end, whatever became of it.
constexpr qint64 TrincoActualizacao = 52026;

// TrincoActualizacao taken on `db` for the upgrading station, and let go
// when what this returns goes.
auto seguraTrincoActualizacao(QSqlDatabase& db)
{
    Sql::valor(db, "SELECT pg_advisory_lock(?)", {TrincoActualizacao});
    return qScopeGuard([&db] {
        try {
            Sql::valor(db, "SELECT pg_advisory_unlock(?)", {TrincoActualizacao});
        } catch (const ErroBD&) {
            // Its session lost, the lock went with it.
        }
    });
}

// Whether the upgrade runs: its station holds TrincoActualizacao.
bool actualizacaoACorrer(QSqlDatabase& db)
{
    return Sql::existe(db, "SELECT 1 FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                           "WHERE d.datname = current_database() AND l.locktype = 'advisory' AND l.granted AND "
                           "l.classid = 0 AND l.objid = ? AND l.objsubid = 1",
                       {TrincoActualizacao});
}

// Whether the upgrade of a year of the earlier release's layout
// (fazLayoutAnterior) holds the tables it changes, or has changed them: a
// table of the year taken whole by another session (no station takes one
// so), or ReqTrans, which the year lacked, there.
bool tabelasTomadasOuMudadas(QSqlDatabase& db)
{
    return Sql::existe(db, "SELECT 1 FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                           "WHERE d.datname = current_database() AND l.locktype = 'relation' AND l.granted AND "
                           "l.mode = 'AccessExclusiveLock' AND l.pid <> pg_backend_pid() "
                           "UNION ALL SELECT 1 WHERE to_regclass('reqtrans') IS NOT NULL");
}

// The year lacks nothing the upgrade makes, as a station that waited for
// another's upgrade asks it (LigacaoActualizacao).
bool nadaFalta(QSqlDatabase& db)
{
    const ActualizacaoEsquema::Falta f = ActualizacaoEsquema::falta(db, ActualizacaoEsquema::TodosPassos);
    return !f.tabelas && !f.indexados && !f.campos && f.impedidos.empty();
}

// What the stations' saves need, with budget to spare for all of them: a
// supplier, cost centre and heading for requisitions, and waiting documents
// of another heading for sheet lines.
void preparaGravacoes(QSqlDatabase& db, int postos)
{
    const QVariant verba = QVariant::fromValue(Montante::deCentimos(1000000000));
    executa(db, "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, CCUSTO) VALUES "
                "('00000123', 'Papelaria Central', '500100200', 'CC1'), ('00000001', 'Obras Lda', '500100300', 'CC2')");
    executa(db, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Gerais'), ('CC2', 'Obras')");
    executa(db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Papel', 'M'), (?, 'Obras', 'M')",
            {RubricaRequisicoes, RubricaDocumentos});
    executa(db, "INSERT INTO movplano (conta, tipo, valor, data) VALUES (?, 'I', ?, '2026-01-01'), "
                "(?, 'I', ?, '2026-01-01')",
            {RubricaRequisicoes, verba, RubricaDocumentos, verba});
    executa(db, "INSERT INTO movfor (tipo, numero, fornecedor, situacao, natureza, data, afecta, valor, rubrica, "
                "centrocusto) SELECT 'FA', 'D' || p || '_' || d, '00000001', 'A', 'F', '2026-02-01', '+', 10000, ?, "
                "'CC2' FROM generate_series(0, ?) p, generate_series(0, ?) d",
            {RubricaDocumentos, postos - 1, DocumentosPorPosto - 1});
}

// A station at work, on the connection it keeps round after round: a
// requisition, then a sheet line, and again, `vezes` times. With
// `ateActualizado`, while the year is upgraded: once as the upgrade begins
// (those saves are what its tries to take the tables meet), then again each
// time once the upgrade holds the tables or has changed them (a save waits
// for the step that holds them, or goes while the rows are put right), until
// the upgrade has ended (its station let go of TrincoActualizacao), then
// twice more, the year seen upgraded; an upgrade not ended within the time a
// station waits for another's stops it. So every try of the upgrade meets
// one save a station at most, whatever the machine's load: stations that
// saved without a pause could keep a loaded machine's upgrade from its
// tables for its whole ten seconds, and it would rightly give up. Saved as
// its window saves, conflicts run again: for as long as a station waits for
// another's upgrade, not the four seconds a clerk waits. Under load the
// stations' saves, held by each try of the upgrade to take its tables, may
// meet each other past those; what is checked here is that each goes
// through the upgrade whole, not how fast the machine is. "<requisitions>
// <lines> <refusals by a rule>", and what stopped it, if anything did.
QString trabalha(QSqlDatabase& db, int posto, int ronda, int vezes, bool ateActualizado)
{
    static int documento = 0; // the station's next document, round after round
    definePrazoConflitos(LigacaoActualizacao::EsperaOutra); // the station's process
    int requisicoes = 0, linhas = 0, recusas = 0, depois = 0;
    const auto relato = [&] { return QStringLiteral("%1 %2 %3").arg(requisicoes).arg(linhas).arg(recusas); };
    ValoresSessao sessao;
    sessao.ano = "2026";
    sessao.cativos = true;
    sessao.codUtilizador = "07";
    sessao.nomeUtilizador = "RUI";
    const QDeadlineTimer prazo(LigacaoActualizacao::EsperaOutra);
    try {
        for (int i = 0; ateActualizado ? depois < 2 : i < vezes; ++i) {
            if (depois > 0) {
                ++depois;
            } else if (ateActualizado && prazo.hasExpired()) {
                return relato() + QStringLiteral(": a actualização não acabou em %1 s")
                                      .arg(LigacaoActualizacao::EsperaOutra / 1000);
            } else if (ateActualizado) {
                while (i > 0 && !prazo.hasExpired() && actualizacaoACorrer(db) && !tabelasTomadasOuMudadas(db))
                    QThread::msleep(10);
                if (!actualizacaoACorrer(db)) {
                    // The upgrade has ended: the year is upgraded from now on.
                    if (!nadaFalta(db))
                        return relato() + QStringLiteral(": a actualização acabou e o ano não está actualizado");
                    depois = 1;
                }
            }
            const QString numero = QStringLiteral("%1").arg(posto * 100000 + ronda * 10000 + i + 1, 10, 10, QChar('0'));
            GravacaoRequisicao::Dados dados{numero,        "2026-03-14", "00000123", "Papel", "", "",
                                            Montante::deCentimos(15000), {}, Montante::deCentimos(15000), {}};
            dados.linhas = {{"1", "Resmas de papel", Montante::deCentimos(300), Montante::deCentimos(5000),
                             Montante::deCentimos(15000), {}, {}}};
            const auto g = repeteConflitos([&] {
                return GravacaoRequisicao::grava(db, dados, GravacaoRequisicao::Cativo{"CC1", RubricaRequisicoes, ""},
                                                 std::nullopt, sessao);
            });
            (g.resultado == GravacaoRequisicao::Resultado::Gravada && g.cativada ? requisicoes : recusas)++;
            // During the upgrade, while documents are left beyond those kept
            // for after it.
            if (documento >= DocumentosPorPosto - (ateActualizado && depois == 0 ? DocumentosDepois : 0))
                continue;
            const QString doc = QStringLiteral("D%1_%2").arg(posto).arg(documento++);
            const AdicaoDocumento::Pedido pedido{
                .numeroFolha = QStringLiteral("%1").arg(5000000 + posto * 1000 + documento, 10, 10, QChar('0')),
                .dataFolha = "2026-05-20",
                .linhasListadas = 0,
                .fornecedor = "00000001",
                .tipo = "FA",
                .numero = doc,
                .listado = AdicaoDocumento::Pedido::Listado{RubricaDocumentos, "CC2", Montante::deCentimos(10000)}};
            const auto a = repeteConflitos([&] { return AdicaoDocumento::adiciona(db, pedido, ValoresSessao()); });
            (a.recusa == AdicaoDocumento::Recusa::Nenhuma ? linhas : recusas)++;
        }
    } catch (const ErroBD& e) {
        return relato() + QStringLiteral(" erro %1: %2").arg(e.numero()).arg(e.detalhe());
    }
    return relato();
}

// A server year of an earlier release, as offices still keep them: no
// ReqTrans, sheet lines without their notice fields, documents without a
// field the stations' saves read them with (every column), an index missing,
// and rows the upgrade puts right. As the owner.
void fazLayoutAnterior(QSqlDatabase& dono)
{
    executa(dono, "DROP TABLE ReqTrans");
    executa(dono, "ALTER TABLE movfolha DROP COLUMN AvNum, DROP COLUMN AvDat");
    executa(dono, "ALTER TABLE movfor DROP COLUMN TempData");
    executa(dono, "DROP INDEX docdesp_Numero");
    executa(dono,
            "INSERT INTO movfolha (numfolha, conta, valor, Portaria) VALUES ('1', '01.01.01.010101.a', 10, NULL)");
}

constexpr int PostosATrabalhar = 4;

// Four stations saving while the upgrade (the last station's side, in the
// second of three rounds, on its connection's year) runs, and in the rounds
// before and after it, each on the connection it kept: what each side said,
// or nullopt in a station's process. Every save is checked made or refused
// by a rule, and each station made requisitions and sheet lines in each
// round, the last one after the upgrade's end.
std::optional<std::vector<std::vector<LadoProcesso>>>
trabalhamEnquanto(const QString& ano, const std::function<QString(QSqlDatabase&)>& actualiza)
{
    auto rondas = postosEmRondas(ano, PostosATrabalhar + 1, 3, [&](QSqlDatabase& db, int posto, int ronda) {
        if (ronda != 1)
            return posto == PostosATrabalhar ? QString() : trabalha(db, posto, ronda, 2, false);
        if (posto != PostosATrabalhar) {
            // The lock is held once every station is here.
            barreiraPostos();
            return trabalha(db, posto, ronda, 2, true);
        }
        const auto larga = seguraTrincoActualizacao(db);
        barreiraPostos();
        return actualiza(db);
    });
    if (!rondas)
        return rondas;
    for (std::size_t r = 0; r < rondas->size(); ++r)
        for (int p = 0; p < PostosATrabalhar; ++p) {
            const LadoProcesso& l = (*rondas)[r][std::size_t(p)];
            EXPECT_TRUE(l.correu) << l.saida.toStdString();
            const QStringList n = l.valor.split(u' ');
            EXPECT_TRUE(n.size() == 3 && n[0].toInt() > 0 && n[1].toInt() > 0 && n[2] == "0")
                << "ronda " << r << ", posto " << p << ": " << l.valor.toStdString() << "\n"
                << l.saida.toStdString();
        }
    return rondas;
}

// What the stations saved is in the year, each save whole.
void gravacoesNoAno(QSqlDatabase& db, const std::vector<std::vector<LadoProcesso>>& rondas)
{
    int requisicoes = 0, linhas = 0;
    for (const auto& ronda : rondas)
        for (int p = 0; p < PostosATrabalhar; ++p) {
            const QStringList n = ronda[std::size_t(p)].valor.split(u' ');
            requisicoes += n.value(0).toInt();
            linhas += n.value(1).toInt();
        }
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM movreq")), requisicoes);
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM movfor WHERE tipo = 'RE'")), requisicoes);
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM movfolha WHERE numfolha <> '1'")), linhas);
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT count(*) FROM movfor WHERE tipo = 'FA' AND situacao = 'T'")), linhas);
    EXPECT_EQ(Sql::texto(Sql::valor(db, "SELECT conta FROM movfolha WHERE numfolha = '1'")), "01.01.01.010101.A");
    EXPECT_EQ(Sql::inteiro(Sql::valor(db, "SELECT Portaria FROM movfolha WHERE numfolha = '1'")), 0);
    EXPECT_TRUE(nadaFalta(db));
    EXPECT_EQ(deOutroDono(db), 0);
}

} // namespace

// The administrator upgrades from the menu while four stations save
// requisitions and sheet lines: the stations wait for the tables it changes
// a moment, and none loses a save or is refused but by a rule.
TEST_F(ActualizacaoServidor, PostosGravamEnquantoOMenuActualiza)
{
    SO_SERVIDOR("a actualização de um ano no servidor enquanto os postos gravam");
    QSqlDatabase& db = criaBaseAno();
    if (!emPosto()) {
        preparaGravacoes(db, PostosATrabalhar);
        fazLayoutAnterior(administrador());
    }
    const auto rondas = trabalhamEnquanto(caminhoBase(), [](QSqlDatabase& doPosto) {
        FicheiroBaseDados = comoAdministrador(localDe(doPosto));
        RespostasDialogo respostas;
        ActualizaBaseDados();
        return respostas.textos().join(u'|');
    });
    if (!rondas)
        return;
    EXPECT_EQ((*rondas)[1][PostosATrabalhar].valor, SucessoDoMenu.join(u'|'))
        << (*rondas)[1][PostosATrabalhar].saida.toStdString();
    gravacoesNoAno(administrador(), *rondas);
}

namespace {

// A large year's documents and sheet lines, "G1", "G2", ..., their Portaria
// flags left empty by an earlier release and one in ten with its heading in
// small letters: enough batches to post between, not a year's size, which
// only lengthens the run.
constexpr int DocumentosGrandes = 12000;
constexpr int LinhasGrandes = 4000;
constexpr const char* PorAcertar =
    "SELECT (SELECT count(*) FROM movfor WHERE numero LIKE 'G%' AND Portaria IS NULL) "
    "+ (SELECT count(*) FROM movfolha WHERE numfact LIKE 'G%' AND Portaria IS NULL)";

// The year, as its owner, and what a clerk's supplier documents are checked
// against.
void anoGrande(QSqlDatabase& dono)
{
    executa(dono, "INSERT INTO movfor (tipo, numero, fornecedor, situacao, natureza, data, afecta, valor, rubrica, "
                  "centrocusto, observa1) SELECT 'FT', 'G' || g, '0000AB12', 'P', 'F', '2026-02-01', '+', 10000, "
                  "CASE WHEN g % 10 = 0 THEN '01.01.01.010101.a' ELSE '01.01.01.010101.A' END, 'CC1', "
                  "'Documento ' || g FROM generate_series(1, ?) g",
            {DocumentosGrandes});
    executa(dono, "INSERT INTO movfolha (numfolha, numord, fornecedor, tipfact, numfact, conta, valor) SELECT "
                  "lpad(CAST(g / 10 AS TEXT), 10, '0'), lpad(CAST(g AS TEXT), 10, '0'), '0000AB12', 'FT', 'G' || g, "
                  "CASE WHEN g % 10 = 0 THEN '01.01.01.010101.a' ELSE '01.01.01.010101.A' END, 100 "
                  "FROM generate_series(1, ?) g",
            {LinhasGrandes});
    executa(dono, "INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', '+')");
    executa(dono, "INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('CC1', 'Serviços Centrais')");
    executa(dono, "INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', ?)",
            {Montante::deUnidades(1).paraBD()});
    executa(dono, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010101.A', 'Material', 'M')");
    executa(dono, "INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('A', 'Activo', 0, '')");
    executa(dono, "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, SITUACAO, descontos, CAMBIO, CCUSTO) VALUES "
                  "('0000AB12', 'Oficina Boa Via', '500000002', 'A', 0, 'EUR', 'CC1')");
}

// A clerk posting a supplier document every second, as the window posts
// it, from the upgrade's start to its end and once more: "<documents posted>
// <posted while the rows were being put right, some put right and some not,
// before and after it> <the longest post, in ms>", or what stopped it.
QString lancaCadaSegundo(QSqlDatabase& db)
{
    ValoresSessao sessao;
    sessao.ano = "2026";
    sessao.codUtilizador = "07";
    sessao.nomeUtilizador = "RUI";
    const qint64 todos = DocumentosGrandes + LinhasGrandes;
    int feitos = 0, durante = 0;
    qint64 maisLongo = 0;
    // The bound is for an upgrade that never ends only.
    const QDeadlineTimer limite(120000);
    for (bool acabou = false; !acabou;) {
        acabou = !actualizacaoACorrer(db);
        QElapsedTimer ritmo;
        ritmo.start();
        const qint64 antes = Sql::inteiro(Sql::valor(db, PorAcertar));
        DocumentoFornecedor d;
        d.data = "2026-03-15";
        d.numero = QStringLiteral("C%1").arg(feitos + 1);
        d.tipo = "FT";
        d.fornecedor = "0000AB12";
        d.rubrica = "01.01.01.010101.A";
        d.centroCusto = "CC1";
        d.cambio = "EUR";
        d.valor = Montante::deCentimos(12345);
        d.valorFinal = d.valor;
        d.observa1 = "Resmas de papel";
        QElapsedTimer espera;
        espera.start();
        try {
            const auto recusa = repeteConflitos([&] { return LancamentoDocumento::lanca(db, d, sessao); });
            if (recusa)
                return QStringLiteral("documento %1 recusado: %2").arg(d.numero, recusa->mensagem);
        } catch (const ErroBD& e) {
            return QStringLiteral("documento %1 recusado ao fim de %2 ms: erro %3: %4")
                .arg(d.numero)
                .arg(espera.elapsed())
                .arg(e.numero())
                .arg(e.detalhe());
        }
        maisLongo = qMax(maisLongo, espera.elapsed());
        ++feitos;
        if (antes < todos && Sql::inteiro(Sql::valor(db, PorAcertar)) > 0)
            ++durante;
        if (limite.hasExpired())
            return QStringLiteral("a actualização não acabou em 120 s");
        QThread::msleep(static_cast<unsigned long>(qMax<qint64>(0, 1000 - ritmo.elapsed())));
    }
    return QStringLiteral("%1 %2 %3").arg(feitos).arg(durante).arg(maisLongo);
}

// The administrator's upgrade of the year, as his tool runs it; once the
// first batch of rows is put right, it waits for three more of the clerk's
// documents (the second of them posted while the rows are being put right,
// and looked at so before the third), for 60 s at most.
QString actualizaEntreLancamentos(QSqlDatabase& doPosto)
{
    bool esperou = false;
    QString espera;
    const EscutaPontos pontos([&](const char* ponto) {
        if (qstrcmp(ponto, "actualizacao.lote") != 0 || esperou)
            return;
        esperou = true;
        Ligacao olha(localDe(doPosto));
        const QString sql = QStringLiteral("SELECT count(*) FROM movfor WHERE numero LIKE 'C%'");
        const qint64 ate = Sql::inteiro(Sql::valor(olha.db(), sql)) + 3;
        const QDeadlineTimer limite(60000);
        while (Sql::inteiro(Sql::valor(olha.db(), sql)) < ate && !limite.hasExpired())
            QThread::msleep(10);
        if (limite.hasExpired())
            espera = QStringLiteral(" (o funcionário não lançou três documentos em 60 s)");
    });
    try {
        LigacaoActualizacao ligacao(comoAdministrador(localDe(doPosto)), LigacaoActualizacao::Lugar::Ferramenta);
        ActualizacaoEsquema::actualiza(ligacao.db());
    } catch (const ErroBD& e) {
        return QStringLiteral("erro %1: %2").arg(e.numero()).arg(e.detalhe());
    }
    return (esperou ? QStringLiteral("actualizado") : QStringLiteral("actualizado sem lotes")) + espera;
}

} // namespace

// A large year of an earlier release, its rows to put right, upgraded by
// the administrator while a clerk at another workstation (a process of its
// own) posts a document every second: every document is made, none waits
// more than 10 s (its lock's wait is 5), and one is made while some rows are
// put right and others not yet.
TEST_F(ActualizacaoServidor, AnoGrandeActualizadoEnquantoUmFuncionarioLanca)
{
    SO_SERVIDOR("a actualização de um ano no servidor enquanto os postos gravam");
    criaBaseAno();
    if (!emPosto()) {
        fazLayoutAnterior(administrador());
        anoGrande(administrador());
    }
    const auto rondas = postosEmRondas(caminhoBase(), 2, 1, [](QSqlDatabase& doPosto, int lado, int) {
        if (lado == 0) {
            barreiraPostos();
            return lancaCadaSegundo(doPosto);
        }
        const auto larga = seguraTrincoActualizacao(doPosto);
        barreiraPostos();
        return actualizaEntreLancamentos(doPosto);
    });
    if (!rondas)
        return;
    const LadoProcesso& funcionario = (*rondas)[0][0];
    const LadoProcesso& administracao = (*rondas)[0][1];
    EXPECT_EQ(administracao.valor, "actualizado") << administracao.saida.toStdString();
    const QStringList n = funcionario.valor.split(u' ');
    ASSERT_EQ(n.size(), 3) << funcionario.valor.toStdString() << "\n" << funcionario.saida.toStdString();
    EXPECT_GE(n[0].toInt(), 4);
    EXPECT_GE(n[1].toInt(), 1) << funcionario.valor.toStdString();
    EXPECT_LT(n[2].toLongLong(), 10000) << funcionario.valor.toStdString();
    QSqlDatabase& dono = administrador();
    EXPECT_EQ(Sql::inteiro(Sql::valor(dono, "SELECT count(*) FROM movfor WHERE numero LIKE 'C%'")), n[0].toInt());
    EXPECT_EQ(Sql::inteiro(Sql::valor(dono, PorAcertar)), 0);
    EXPECT_EQ(Sql::inteiro(Sql::valor(dono, "SELECT count(*) FROM movfor WHERE rubrica || '' <> ucase(rubrica)")), 0);
    EXPECT_EQ(Sql::inteiro(Sql::valor(dono, "SELECT count(*) FROM movfolha WHERE conta || '' <> ucase(conta)")), 0);
    EXPECT_TRUE(nadaFalta(dono));
}

#ifdef PUBL_FERRAMENTA_SERVIDOR

namespace {

// Starts `publ_servidor <accao>` of the year `ano` as `s`.
void iniciaFerramenta(QProcess& p, const Servidor& s, int ano, const QString& accao = QStringLiteral("actualiza"))
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("PGPASSWORD", s.palavraPasse);
    p.setProcessEnvironment(ambiente);
    p.start(PUBL_FERRAMENTA_SERVIDOR, {accao, "--host", s.host, "--porta", QString::number(s.porta),
                                       "--utilizador", s.utilizador, "--ano", QString::number(ano)});
}

// Once it ended: its exit code, "|", and what it wrote. The bound is for a
// hung tool only, whatever the machine's load (limiteProcesso); one that
// outlives it is said to have.
QString fimFerramenta(QProcess& p)
{
    const int limite = limiteProcesso();
    if (!p.waitForFinished(limite) && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(-1);
        return QStringLiteral("a ferramenta não acabou em %1 s e foi morta").arg(limite / 1000);
    }
    return QStringLiteral("%1|%2%3")
        .arg(p.exitCode())
        .arg(QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()));
}

// `publ_servidor <accao>` of the year `ano` as `s`, run to its end (fimFerramenta).
QString correFerramenta(const Servidor& s, int ano, const QString& accao = QStringLiteral("actualiza"))
{
    QProcess p;
    iniciaFerramenta(p, s, ano, accao);
    return fimFerramenta(p);
}

// A year of the server's own name (the tool reaches no other) that is this
// test process's alone while it lives: the first from one of the process's
// number on whose lock (an advisory lock of the server's, held by a session
// of its own) no other process holds. A database of that name is then one
// a process gone left, and dropped. A station's process takes none.
class AnoDoProcesso {
public:
    AnoDoProcesso()
    {
        if (emPosto())
            return;
        manutencao_.emplace(servidorEnsaio().value(), Dialecto::baseManutencao());
        const int primeiro = int(QCoreApplication::applicationPid() % 800);
        for (int i = 0; i < 800 && ano_ == 0; ++i) {
            const int ano = 2100 + (primeiro + i) % 800;
            if (Sql::sim(Sql::valor(manutencao(), "SELECT pg_try_advisory_lock(CAST(? AS INTEGER), ?)", {Classe, ano})))
                ano_ = ano;
        }
        if (ano_ == 0)
            throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("nenhum ano livre no servidor de ensaio"));
        apaga();
    }
    ~AnoDoProcesso()
    {
        try {
            if (ano_ != 0)
                apaga();
        } catch (const ErroBD& e) {
            ADD_FAILURE() << e.what();
        }
    }
    AnoDoProcesso(const AnoDoProcesso&) = delete;
    AnoDoProcesso& operator=(const AnoDoProcesso&) = delete;

    int ano() const { return ano_; }
    QString base() const { return Dialecto::nomeBaseDados(ano_); }
    QSqlDatabase& manutencao() { return manutencao_->db(); }

private:
    void apaga() { executa(manutencao(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base())); }

    // The locks' class: "ANOS".
    static constexpr qint64 Classe = 0x414E4F53;
    std::optional<LigacaoServidor> manutencao_;
    int ano_ = 0;
};

} // namespace

// The same with the administrator's tool, on a year of the server's own
// name (the tool reaches no other); run with the workstations' role, the
// tool says who runs it, in a command line's words.
TEST_F(ActualizacaoServidor, PostosGravamEnquantoAFerramentaActualiza)
{
    SO_SERVIDOR("a actualização de um ano no servidor enquanto os postos gravam");
    const Servidor admin = servidorEnsaio().value();
    // A year of this process's own, as the test's years are.
    AnoDoProcesso doProcesso;
    const int Ano = doProcesso.ano();
    const QString base = doProcesso.base();
    Servidor doPosto = postoEnsaio();
    LocalAno::guardaPalavraPasse(doPosto, doPosto.palavraPasse);
    const QString local = LocalAno::deServidor(doPosto, base);
    if (!emPosto()) {
        Dialecto::criaAno(admin, Ano, papeisEnsaio());
        Ligacao ligacao(local);
        preparaGravacoes(ligacao.db(), PostosATrabalhar);
        fazLayoutAnterior(ligacaoAdministrador(ligacao.db())->db());
    }
    const auto rondas = trabalhamEnquanto(local, [&admin](QSqlDatabase& doPostoAdmin) {
        return correFerramenta(admin, LocalAno::ano(localDe(doPostoAdmin)).toInt());
    });
    if (!rondas)
        return;
    const QString saida = (*rondas)[1][PostosATrabalhar].valor;
    EXPECT_TRUE(saida.startsWith(QStringLiteral("0|Ano %1 · ").arg(Ano)) && saida.endsWith(": actualizado.\n"))
        << saida.toStdString();
    {
        Ligacao ligacao(local);
        gravacoesNoAno(ligacaoAdministrador(ligacao.db())->db(), *rondas);
    }
    EXPECT_EQ(correFerramenta(doPosto, Ano),
              QStringLiteral("1|Erro 5: O utilizador %1 do servidor não pode alterar a estrutura do ano %2 (base de "
                             "dados %3).\nA actualização é feita como dono do ano, pelo administrador do servidor: "
                             "repita o comando com o utilizador dele,\n    publ_servidor actualiza --host %4 --porta "
                             "%5 --utilizador <administrador> --ano %2\n")
                  .arg(doPosto.utilizador)
                  .arg(Ano)
                  .arg(base, doPosto.host)
                  .arg(doPosto.porta));
}

// The tool's check of a year, at a workstation with its role, and its
// upgrade by the administrator. A whole year is said whole (exit status 0).
// One whose supplier file lost its index of names (dropped by hand) is told
// so (2); the upgrade makes the index, and the year is whole again. One whose
// audit table is a view is told damaged (2), and the upgrade refuses it,
// saying why in Portuguese.
TEST_F(ActualizacaoServidor, FerramentaVerificaEActualiza)
{
    SO_SERVIDOR("a ferramenta do administrador");
    const Servidor admin = servidorEnsaio().value();
    AnoDoProcesso doProcesso;
    const int Ano = doProcesso.ano();
    const QString base = doProcesso.base();
    Dialecto::criaAno(admin, Ano, papeisEnsaio());
    const Servidor doPosto = postoEnsaio();
    const auto verifica = [&] {
        const QString saida = correFerramenta(doPosto, Ano, QStringLiteral("verifica"));
        // The first line says whose the year is and whom it opened for.
        const QString aberto = QStringLiteral("Ano %1 · %2: aberto por %3 (")
                                   .arg(Ano)
                                   .arg(LocalAno::descricao(LocalAno::deServidor(doPosto, base)), doPosto.utilizador);
        EXPECT_TRUE(saida.section(u'|', 1).startsWith(aberto)) << saida.toStdString();
        return saida.section(u'|', 0, 0) + u'|' + saida.section(u'\n', 1);
    };
    const auto altera = [&](const char* sql) {
        LigacaoServidor ano(admin, base);
        executa(ano.db(), QLatin1String(sql));
    };
    const QString actualizado = QStringLiteral("0|Ano %1 · %2: actualizado.\n")
                                    .arg(Ano)
                                    .arg(LocalAno::descricao(LocalAno::deServidor(admin, base)));

    EXPECT_EQ(verifica(), "0|Nada falta ao ano: tem todas as tabelas, campos e indexados desta versão.\n");

    altera("DROP INDEX publ.fornecedor_n");
    EXPECT_EQ(verifica(), "2|Falta o indexado fornecedor_n da tabela fornecedor (NOME): a actualização fá-lo.\n");
    EXPECT_EQ(correFerramenta(admin, Ano), actualizado);
    EXPECT_EQ(verifica(), "0|Nada falta ao ano: tem todas as tabelas, campos e indexados desta versão.\n");

    altera("DROP TABLE publ.history");
    altera("CREATE VIEW publ.history AS SELECT 1 AS record");
    EXPECT_EQ(verifica(), "2|A tabela History é neste ano uma vista (um ano danificado): a actualização não o "
                          "corrige. Reponha a tabela (de uma cópia de segurança do ano, por exemplo); ou mude o nome "
                          "a esse objecto, ou apague-o, e a actualização faz a tabela, vazia.\n");
    EXPECT_EQ(correFerramenta(admin, Ano),
              "1|Erro 5: O ano não foi actualizado (nada foi alterado): não foi possível criar a tabela History: o "
              "ano tem, com esse nome, uma vista em vez da tabela (um ano danificado). Mude o nome a esse objecto, "
              "ou apague-o, e repita a actualização.\n");
}

// The tool started while another station upgrades the year waits for it,
// and then says that the year was upgraded there: nothing to repeat.
TEST_F(ActualizacaoServidor, FerramentaQueEsperaPelaDoMenuNadaRepete)
{
    SO_SERVIDOR("a actualização de um ano no servidor por vários postos");
    const Servidor admin = servidorEnsaio().value();
    // A year of this process's own, of the name the tool reaches.
    AnoDoProcesso doProcesso;
    const int Ano = doProcesso.ano();
    const QString base = doProcesso.base();
    QSqlDatabase& manutencao = doProcesso.manutencao();
    Dialecto::criaAno(admin, Ano, papeisEnsaio());
    const QString local = LocalAno::deServidor(admin, base);
    QProcess ferramenta;
    {
        LigacaoActualizacao outra(local, LigacaoActualizacao::Lugar::Menu);
        fazLayoutAntigo(outra.db());
        iniciaFerramenta(ferramenta, admin, Ano);
        // Seen trying to hold the year; the bound is for a failure only.
        const QDeadlineTimer limite(30000);
        bool esperou = false;
        while (!esperou && ferramenta.state() != QProcess::NotRunning && !limite.hasExpired()) {
            esperou = Sql::existe(manutencao,
                                  "SELECT 1 FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid() AND "
                                  "query LIKE '%pg_try_advisory_lock%'",
                                  {base});
            QThread::msleep(10);
        }
        EXPECT_TRUE(esperou);
        ActualizacaoEsquema::actualiza(outra.db());
    }
    const QString saida = fimFerramenta(ferramenta);
    EXPECT_TRUE(saida.startsWith(QStringLiteral("0|Ano %1 · ").arg(Ano)) &&
                saida.endsWith(": actualizado noutro posto de trabalho enquanto esperava por essa actualização; "
                               "não há nada a repetir.\n"))
        << saida.toStdString();
}

#endif
