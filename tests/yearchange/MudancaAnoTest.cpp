#include "BaseTeste.h"
#include "ConteudoBase.h"

#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/PontoParagem.h"
#include "yearchange/MudancaAno.h"

#include <QDir>
#include <QFile>

using Sql::executa;

namespace {

const QString Rubrica = QStringLiteral("01.01.01.010101.A");

class MudancaAnoTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        // Base and intermediate headings above the movement heading, and a
        // movement heading whose code begins the other's.
        for (const auto& [codigo, tipo] : {std::pair{"01", "B"}, {"01.01", "I"}, {"01.01.01", "I"},
                                           {"01.01.01.010101", "M"}, {"01.01.01.010101.A", "M"}, {"02", "B"},
                                           {"02.01.01.010101.A", "M"}})
            executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, 'Rúbrica', ?)", {codigo, tipo});
    }
    void TearDown() override
    {
        PontoParagem::escuta({});
        BaseTeste::TearDown();
    }

    void movimento(const QString& conta, const QVariant& centro, const char* tipo, qint64 centimos,
                   int reposicao = 0)
    {
        executa(*db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao) "
                     "VALUES (?, ?, '2026-03-01', ?, ?, ?)",
                {conta, centro, tipo, Montante::deCentimos(centimos).paraBD(), reposicao});
    }
    // The worked example: I 1000.00, R 200.00, A 50.00 and a reposition of 30.00.
    void exemplo()
    {
        movimento(Rubrica, "C1", "I", 100000);
        movimento(Rubrica, "C1", "R", 20000);
        movimento(Rubrica, "C1", "A", 5000);
        movimento(Rubrica, "C1", "R", 3000, 1);
    }

    QString abre(bool revistas = true, bool cativos = false)
    {
        return MudancaAno::abre({caminhoBase(), QStringLiteral("2027"), revistas, cativos});
    }
    // The files of the folder but the open year's journal.
    QStringList ficheiros() const
    {
        QStringList r = QDir(pasta()).entryList(QDir::Files, QDir::Name);
        r.removeIf([](const QString& f) { return f.startsWith("publ2026.db-"); });
        return r;
    }

    QSqlDatabase* db = nullptr;
};

QStringList linhas(QSqlDatabase& db, const QString& sql)
{
    QStringList r;
    Sql::percorre(db, sql, {}, [&r](const QSqlQuery& q) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        r << v.join(u'|');
    });
    return r;
}

} // namespace

// The worked example on either basis: one opening movement of the sum on the
// basis, dated 1 January of the new year; every heading's previous-year
// figure its closing allocation over the codes it covers (a movement heading
// its own code alone), assigned over what a former run left, and its year's
// figures 0. The open year's file is not written.
TEST_F(MudancaAnoTeste, OrcamentoTransitaPelaBaseEscolhida)
{
    exemplo();
    executa(*db, "UPDATE plano SET DOTACAO_INICIAL = 9990000, DOTACAO_REVISTA = 10000, EXECUTADA = 5, "
                 "DOTANOANT = 70000");
    const auto antes = conteudoBase(*db);
    for (const auto& [revistas, abertura] : {std::pair{true, "11800000"}, {false, "10000000"}}) {
        SCOPED_TRACE(revistas);
        const QString novo = abre(revistas);
        EXPECT_EQ(novo, QDir(pasta()).filePath("publ2027.db"));
        EXPECT_EQ(conteudoBase(*db), antes);
        Ligacao l(novo);
        EXPECT_EQ(linhas(l.db(), "SELECT conta, centrocusto, data, tipo, valor, reposicao, observacoes FROM movplano"),
                  QStringList{QStringLiteral("%1|C1|2027-01-01|I|%2|<nulo>|<nulo>").arg(Rubrica, abertura)});
        EXPECT_EQ(linhas(l.db(), "SELECT CODIGO, DOTACAO_INICIAL, DOTACAO_REVISTA, EXECUTADA, DOTANOANT FROM plano"),
                  (QStringList{"01|0|0|0|11800000", "01.01|0|0|0|11800000", "01.01.01|0|0|0|11800000",
                               "01.01.01.010101|0|0|0|0", "01.01.01.010101.A|0|0|0|11800000", "02|0|0|0|0",
                               "02.01.01.010101.A|0|0|0|0"}));
        QFile::remove(novo);
    }
}

// A heading and cost centre are one group however their blanks and letter
// case are; a cost centre holding no value is a group of its own and keeps
// it; a sum of 0 opens nothing, a negative one opens negative; a movement on
// a base heading counts for it once; a movement without a heading is dropped.
TEST_F(MudancaAnoTeste, UmaAberturaPorRubricaECentroDeCusto)
{
    movimento(Rubrica, "C1", "I", 1000);
    movimento(Rubrica, " c1 ", "I", 500);
    movimento(Rubrica, QVariant(), "I", 700);
    movimento(Rubrica, "", "I", 100);
    movimento(Rubrica, "   ", "R", 200);
    movimento(Rubrica, "C2", "I", 300);
    movimento(Rubrica, "C2", "A", 300);
    movimento(Rubrica, "C3", "A", 400);
    movimento("01", "C1", "I", 5000);
    movimento(QString(), "C1", "I", 9000);

    Ligacao l(abre());
    EXPECT_EQ(linhas(l.db(), "SELECT conta, centrocusto, valor FROM movplano ORDER BY record"),
              (QStringList{"01|C1|500000", QStringLiteral("%1|<nulo>|70000").arg(Rubrica),
                           QStringLiteral("%1||30000").arg(Rubrica), QStringLiteral("%1|C1|150000").arg(Rubrica),
                           QStringLiteral("%1|C3|-40000").arg(Rubrica)}));
    EXPECT_EQ(linhas(l.db(), "SELECT DOTANOANT FROM plano WHERE CODIGO IN ('01', '01.01', '01.01.01.010101.A') "
                             "ORDER BY CODIGO")
                  .join(u' '),
              "710000 210000 210000");
}

// Documents: with commitments carried, exactly the open commitments stay,
// every field as it was (sheet number and dates included); without, none.
// The sheets, requisitions, receipts, spreadsheet tables and audit log are
// emptied; every other table is carried over as it is; the copy before
// compaction stands beside as the year's ".bak", replacing an older one.
TEST_F(MudancaAnoTeste, EsvaziaOAnoVelhoEGuardaACopia)
{
    exemplo();
    const char* const situacoes[] = {"A", "T", "P", "C", "C", nullptr};
    for (const char* s : situacoes)
        executa(*db, "INSERT INTO movfor (tipo, numero, situacao, valor, rubrica, folhanum, datafolha, data) "
                     "VALUES ('FT', '1', ?, 100, ?, '0000000007', '2026-05-02', '2026-05-01')",
                {s ? QVariant(s) : QVariant(), Rubrica});
    executa(*db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Fornecedor Um')");
    executa(*db, "INSERT INTO configura (TITULO) VALUES ('Região')");
    const QStringList vazias = {"docdesp", "folhatexto", "folhaobsgeral", "reqtrans", "movfolha", "folhaexcel",
                                "planoexcel", "recibos", "history", "linreq", "movreq", "folhaobs", "ligacao"};
    for (const QString& t : vazias)
        executa(*db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
    const QString cativos = "SELECT * FROM movfor WHERE situacao = 'C' ORDER BY record";
    const QStringList antes = linhas(*db, cativos);
    QFile velha(QDir(pasta()).filePath("publ2027.BAK"));
    ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
    velha.write("copia antiga");
    velha.close();
    const auto anterior = conteudoBase(*db);

    for (bool transita : {true, false}) {
        SCOPED_TRACE(transita);
        const QString novo = abre(true, transita);
        EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
        auto conteudo = conteudoBase(novo);
        EXPECT_EQ(conteudo.take("movfor"), transita ? antes : QStringList());
        for (const QString& t : vazias)
            EXPECT_EQ(conteudo.take(t), QStringList()) << t.toStdString();
        // The chart and budget movements are as the other tests say.
        conteudo.remove("plano");
        conteudo.remove("movplano");
        auto esperado = anterior;
        for (const QString& t : vazias + QStringList{"movfor", "plano", "movplano"})
            esperado.remove(t);
        EXPECT_EQ(conteudo, esperado);
        // The copy is the new year before compaction.
        auto copia = conteudoBase(QDir(pasta()).filePath("PUBL2027.bak"));
        EXPECT_EQ(copia.value("movfor"), transita ? antes : QStringList());
        EXPECT_EQ(copia.value("history"), QStringList());
        QFile::remove(novo);
    }
    EXPECT_EQ(conteudoBase(*db), anterior);
}

// Refused before anything is made: a year that is not four digits, and a
// year whose file exists in any letter case.
TEST_F(MudancaAnoTeste, RecusaAnoInvalidoOuExistente)
{
    for (const char* ano : {"27", "20 7", "abcd", "20271"}) {
        try {
            MudancaAno::abre({caminhoBase(), QString::fromLatin1(ano), true, false});
            ADD_FAILURE() << ano;
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), "Ano Inválido !") << ano;
        }
    }
    QFile existente(QDir(pasta()).filePath("PUBL2027.DB"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("outro ano");
    existente.close();
    EXPECT_EQ(MudancaAno::ficheiroDoAno(pasta(), "2027"), existente.fileName());
    try {
        abre();
        ADD_FAILURE();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroJaExiste);
    }
    EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.DB", "publ2026.db"}));
}

// A failure at any stage (the copy, the transaction, the compaction, the
// kept copy, the last rename, a scratch name taken) leaves no new year's
// file, no scratch file, and the open year as it was.
TEST_F(MudancaAnoTeste, FalhaEmQualquerFaseNadaDeixa)
{
    exemplo();
    const auto anterior = conteudoBase(*db);
    const QStringList antes = ficheiros();
    for (const char* ponto : {"mudancaano.copia", "mudancaano.transaccao", "mudancaano.compactada",
                              "mudancaano.copiaguardada", "mudancaano.nome"}) {
        SCOPED_TRACE(ponto);
        PontoParagem::escuta([ponto](const char* p) {
            if (qstrcmp(p, ponto) == 0)
                throw ErroBD(ErroBD::ErroIO, QString::fromLatin1(p));
        });
        EXPECT_THROW(abre(), ErroBD);
        EXPECT_EQ(ficheiros(), antes);
        EXPECT_EQ(conteudoBase(*db), anterior);
    }
    PontoParagem::escuta({});
    // The scratch name held by a folder: the copy cannot be made.
    ASSERT_TRUE(QDir(pasta()).mkdir("publ2027.db.tmp"));
    EXPECT_THROW(abre(), ErroBD);
    EXPECT_EQ(ficheiros(), antes);
    EXPECT_EQ(conteudoBase(*db), anterior);
}
