#include "BaseTeste.h"
#include "ConteudoBase.h"
#include "Corrida.h"
#include "DiscoLimitado.h"
#include "LimitesEnsaio.h"
#include "LugaresAno.h"
#include "MomentosDitos.h"
#include "PapelEnsaio.h"
#include "ProxyCorte.h"
#include "RelogioFixo.h"
#include "ServidorEnsaio.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"
#include "core/SessoesParadas.h"
#include "core/Transacao.h"
#include "yearchange/MudancaAno.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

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
        LugaresAno::limpa(caminhoBase());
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
        return MudancaAno::abre({comoAdministrador(caminhoBase()), QStringLiteral("2027"), revistas, cativos});
    }
    // The year change run as the user of `local` (the administrator's), told
    // that a heading is held: what it says.
    QString recusaRetida(const QString& local)
    {
        try {
            MudancaAno::abre({local, QStringLiteral("2027"), true, false});
            ADD_FAILURE() << "aberto com a rubrica retida";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::FicheiroBloqueado);
            EXPECT_TRUE(e.detalheVisivel());
            return e.detalhe();
        }
        return QString();
    }
    QString recusaRetida() { return recusaRetida(comoAdministrador(caminhoBase())); }
    // The files of the folder but the open year's journal, and on a server
    // the databases beside the open one, named as their files (LugaresAno).
    QStringList ficheiros() const { return LugaresAno::lugares(pasta(), caminhoBase()); }
    QString novo() const { return LugaresAno::novo(comoAdministrador(caminhoBase()), 2027); }
    // The worked example with one supplier, and what a run that is not
    // stopped makes of it: the new year's content, the new year and its
    // copy then removed for the case's own runs.
    QMap<QString, QStringList> feitoSemParar()
    {
        exemplo();
        executa(*db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Fornecedor Um')");
        abre();
        const auto feito = conteudoBase(novo());
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
        return feito;
    }

    QSqlDatabase* db = nullptr;
};

QStringList linhas(QSqlDatabase& db, const QString& sql)
{
    QStringList r;
    Sql::percorre(db, sql, {}, [&r](const QSqlQuery& q) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i) {
            // The server's own row key, which "*" shows there.
            if (q.record().fieldName(i) == QLatin1String("rowid"))
                continue;
            v << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        }
        r << v.join(u'|');
    });
    return r;
}

const QString Recusa = QStringLiteral("O novo ano está a ser aberto noutro posto de trabalho.");

// The refusal, or on a server the refusal and what the server shows of the
// run that holds the year change.
bool recusado(const QString& detalhe)
{
    return detalhe == Recusa || (anosNoServidor() && detalhe.startsWith(Recusa + u' '));
}

// The refusal that tells the run silent: since when, and when it frees the
// year change (each moment of another day with its date).
const QRegularExpression& ditaCalada()
{
    static const QRegularExpression dita(
        QRegularExpression::escape(Recusa)
        + QStringLiteral(" Sem sinal dele desde %1; se assim continuar, fica livre %2\\.$")
              .arg(padraoMomento("as ", ""), padraoMomento("às ", "a ")));
    return dita;
}

// The year at a server address reached over TCP, by the server's port, the
// password kept for the address kept for it.
QString porTcp(const QString& local)
{
    return noutraMorada(local, [](Servidor& t) { t.host = QStringLiteral("127.0.0.1"); });
}

// What the test server's administrator sees of the sessions of the year
// changes from the open year `aberto` (their names begin with `marca`).
struct VistaServidor {
    LigacaoServidor admin{*servidorEnsaio(), QStringLiteral("postgres")};
    QString marca;

    explicit VistaServidor(const QString& aberto) : marca(MudancaAno::marcaNoServidor(aberto)) {}

    // The processes of those sessions.
    QList<int> processos()
    {
        QList<int> r;
        Sql::percorre(admin.db(),
                      "SELECT pid FROM pg_stat_activity WHERE starts_with(application_name, CAST(? AS TEXT)) "
                      "ORDER BY pid",
                      {marca}, [&r](const QSqlQuery& q) { r << q.value(0).toInt(); });
        return r;
    }
    // Whether one of them is as the condition on `a` (pg_stat_activity) says.
    bool alguma(const char* condicao)
    {
        return Sql::existe(admin.db(),
                           QStringLiteral("SELECT 1 FROM pg_stat_activity a WHERE starts_with(a.application_name, "
                                          "CAST(? AS TEXT)) AND %1")
                               .arg(QLatin1String(condicao)),
                           {marca});
    }
    // Waits, a minute at most, for none to be left (an ended session is
    // shown a moment after its end).
    bool nenhuma()
    {
        const QDeadlineTimer prazo(60000);
        while (!processos().isEmpty() && !prazo.hasExpired())
            QThread::msleep(20);
        return processos().isEmpty();
    }
    // Waits, a minute at most, for one of them to be so.
    bool espera(const char* condicao)
    {
        const QDeadlineTimer prazo(60000);
        while (!alguma(condicao) && !prazo.hasExpired())
            QThread::msleep(20);
        return alguma(condicao);
    }
    // Waits, `ms` at most, for the lock of their year change to be free,
    // and says when it saw it so.
    QDateTime livre(int ms)
    {
        const QDeadlineTimer prazo(ms);
        while (tomado() && !prazo.hasExpired())
            QThread::msleep(20);
        return QDateTime::currentDateTime();
    }
    // Whether the year change's lock is held, asked of the server's locks
    // alone: an ended session leaves the list of sessions a moment before
    // it lets go of them. (The program's server-wide locks, of their class,
    // in the maintenance database, are the year change's only.)
    bool tomado()
    {
        return Sql::existe(admin.db(),
                           "SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 2 "
                           "AND classid = CAST(CAST(? AS INTEGER) AS oid) "
                           "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())",
                           {0x5055424C});
    }
    // The lock's session: when it last ended a statement, on the server's
    // clock (milliseconds since the epoch), and that clock now.
    std::pair<qint64, qint64> trinco()
    {
        QSqlQuery q = Sql::executa(
            admin.db(),
            "SELECT CAST(extract(epoch FROM a.state_change) * 1000 AS BIGINT), "
            "CAST(extract(epoch FROM clock_timestamp()) * 1000 AS BIGINT) FROM pg_locks l "
            "JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted "
            "AND starts_with(a.application_name, CAST(? AS TEXT))",
            {marca});
        return q.next() ? std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()} : std::pair<qint64, qint64>{};
    }
};

// A year whose budget movements take a while to copy: `linhas` more of
// them, of 150 bytes each, of nothing and numbered below the year's own (the
// sums, the counters and the new year as without them). Ten thousand are more than a socket's buffers
// hold, fifty thousand more than a TCP line's (which lets a few megabytes
// wait on the way): a copy stopped in their middle leaves its reader
// blocked sending them.
void movimentosMuitos(QSqlDatabase& db, int linhas)
{
    executa(db, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, observacoes, record) "
                "SELECT ?, 'C1', '2026-03-01', 'I', 0, repeat('x', 100), b.m - n FROM generate_series(1, ?) n, "
                "(SELECT least(coalesce(min(record), 1), 1) AS m FROM movplano) b",
            {Rubrica, linhas});
}

// Another workstation opening 2027 from the same year: this test executable
// again, running MudancaAnoNoutroPosto.Abre alone. With `espera` it stops
// at the point (once it holds the year change, by default) until it is
// killed or let go on (continua). Its bounds are the test's as it is made
// (LimitesEnsaio).
struct Posto {
    QProcess processo;
    QString resultado;
    QString marca;
    QString solta;

    Posto(const QString& aberto, const QTemporaryDir& trabalho, const QString& nome, bool espera,
          const char* ponto = "mudancaano.trinco")
        : resultado(trabalho.filePath(nome + ".resultado"))
    {
        QProcessEnvironment ambiente = ambienteUmCaso();
        ambiente.insert("PUBL_MUDANCA_ANO", aberto);
        ambiente.insert("PUBL_MUDANCA_RESULTADO", resultado);
        if (espera) {
            marca = trabalho.filePath(nome + ".trinco");
            solta = trabalho.filePath(nome + ".solta");
            ambiente.insert("PUBL_MUDANCA_ESPERA", marca);
            ambiente.insert("PUBL_MUDANCA_SOLTA", solta);
            ambiente.insert("PUBL_MUDANCA_PONTO", QString::fromLatin1(ponto));
        }
        processo.setProcessEnvironment(ambiente);
        processo.setProgram(QCoreApplication::applicationFilePath());
        processo.setArguments({"--gtest_filter=MudancaAnoNoutroPosto.Abre"});
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // A station on a slow line: `ms` more for each thousand rows it copies.
    void devagar(int ms) { define("PUBL_MUDANCA_DEVAGAR", QString::number(ms)); }
    void define(const QString& nome, const QString& valor)
    {
        QProcessEnvironment ambiente = processo.processEnvironment();
        ambiente.insert(nome, valor);
        processo.setProcessEnvironment(ambiente);
    }
    void inicia() { processo.start(); }
    // Lets it go on from the point it stopped at.
    void continua() { QFile(solta).open(QIODevice::WriteOnly); }
    // True once it holds the year change.
    bool segura() { return chega(marca); }
    // True once it copies its first thousand rows, slowly (devagar).
    bool copia() { return chega(resultado + ".lote"); }
    bool chega(const QString& ficheiro)
    {
        const QDeadlineTimer prazo(60000);
        while (!QFile::exists(ficheiro) && !prazo.hasExpired() && processo.state() != QProcess::NotRunning)
            QThread::msleep(10);
        return QFile::exists(ficheiro);
    }
    // "OK" and the new year's path, or the error's number and detail.
    QString termina()
    {
        processo.waitForFinished(60000);
        QFile f(resultado);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

#ifdef Q_OS_LINUX
bool imutavel(const QString& pasta, bool sim)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = sim ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
#endif

// A folder no file can be created in: by its permissions, or where they do
// not bind (the superuser), by the file system's immutable flag.
class PastaSoLeitura {
public:
    explicit PastaSoLeitura(const QString& pasta) : pasta_(pasta)
    {
        QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::ExeOwner);
#ifdef Q_OS_LINUX
        if (escreve())
            imutavel_ = imutavel(pasta_, true);
#endif
    }
    ~PastaSoLeitura()
    {
#ifdef Q_OS_LINUX
        if (imutavel_)
            imutavel(pasta_, false);
#endif
        QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    PastaSoLeitura(const PastaSoLeitura&) = delete;
    PastaSoLeitura& operator=(const PastaSoLeitura&) = delete;

    bool efectiva() const { return !escreve(); }

private:
    bool escreve() const
    {
        QFile sonda(QDir(pasta_).filePath("sonda"));
        if (!sonda.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        sonda.close();
        sonda.remove();
        return true;
    }

    QString pasta_;
    bool imutavel_ = false;
};

} // namespace

// Run only as another workstation of the tests below (Posto); by itself it
// does nothing.
TEST(MudancaAnoNoutroPosto, Abre)
{
    const QString aberto = qEnvironmentVariable("PUBL_MUDANCA_ANO");
    if (aberto.isEmpty())
        return;
    // A server's year is reached with the password typed at sign-on.
    if (const auto s = servidorEnsaio(); s && LocalAno::eServidor(aberto))
        LocalAno::guardaPalavraPasse(LocalAno::servidor(aberto), s->palavraPasse);
    const QString marca = qEnvironmentVariable("PUBL_MUDANCA_ESPERA");
    const QByteArray ponto = qgetenv("PUBL_MUDANCA_PONTO");
    const QString solta = qEnvironmentVariable("PUBL_MUDANCA_SOLTA");
    const int devagar = qEnvironmentVariableIntValue("PUBL_MUDANCA_DEVAGAR");
    const QString lote = qEnvironmentVariable("PUBL_MUDANCA_RESULTADO") + ".lote";
    PontoParagem::escuta([=, vez = 0](const char* p) mutable {
        if (devagar > 0 && qstrcmp(p, "copialinhas.lote") == 0) {
            QFile(lote).open(QIODevice::WriteOnly);
            QThread::msleep(devagar);
        }
        if (marca.isEmpty() || ponto != p || vez++ > 0)
            return;
        QFile(marca).open(QIODevice::WriteOnly);
        const QDeadlineTimer prazo(120000);
        while (!QFile::exists(solta) && !prazo.hasExpired())
            QThread::msleep(10);
    });
    QString r;
    try {
        r = QStringLiteral("OK ") + MudancaAno::abre({aberto, QStringLiteral("2027"), true, false});
    } catch (const ErroBD& e) {
        r = QString::number(e.numero()) + u'|' + e.detalhe();
    }
    QFile f(qEnvironmentVariable("PUBL_MUDANCA_RESULTADO"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.toUtf8());
}

// The worked example on either basis: one opening movement of the sum on the
// basis, dated 1 January of the new year. The open year's headings get their
// closing totals, over their own code and, but for a movement heading, the
// codes below it; a heading with no movement at or below it keeps what it
// held. The totals are assigned: the second run, after the first's new year
// is removed, finds the same. Every heading's previous-year figure in the new
// year is its closing initial plus revised allocation, its year's figures 0.
TEST_F(MudancaAnoTeste, OrcamentoTransitaPelaBaseEscolhida)
{
    exemplo();
    executa(*db, "UPDATE plano SET DOTACAO_INICIAL = 9990000, DOTACAO_REVISTA = 10000, EXECUTADA = 5, "
                 "DOTANOANT = 70000");
    auto semPlano = [](QMap<QString, QStringList> c) {
        c.remove("plano");
        return c;
    };
    const auto antes = semPlano(conteudoBase(*db));
    const QString plano = "SELECT CODIGO, DOTACAO_INICIAL, DOTACAO_REVISTA, EXECUTADA, DOTANOANT FROM plano";
    const QString porOrdem = plano + QStringLiteral(" ORDER BY rowid");
    for (const auto& [revistas, abertura] : {std::pair{true, "11800000"}, {false, "10000000"}}) {
        SCOPED_TRACE(revistas);
        const QString novo = abre(revistas);
        EXPECT_EQ(novo, this->novo());
        EXPECT_EQ(semPlano(conteudoBase(*db)), antes);
        EXPECT_EQ(linhas(*db, porOrdem),
                  (QStringList{"01|10000000|1800000|5|70000", "01.01|10000000|1800000|5|70000",
                               "01.01.01|10000000|1800000|5|70000", "01.01.01.010101|9990000|10000|5|70000",
                               "01.01.01.010101.A|10000000|1800000|5|70000", "02|9990000|10000|5|70000",
                               "02.01.01.010101.A|9990000|10000|5|70000"}));
        {
            Ligacao l(novo);
            EXPECT_EQ(
                linhas(l.db(), "SELECT conta, centrocusto, data, tipo, valor, reposicao, observacoes FROM movplano"),
                QStringList{QStringLiteral("%1|C1|2027-01-01|I|%2|<nulo>|<nulo>").arg(Rubrica, abertura)});
            EXPECT_EQ(linhas(l.db(), plano + QStringLiteral(" ORDER BY rowid")),
                      (QStringList{"01|0|0|0|11800000", "01.01|0|0|0|11800000", "01.01.01|0|0|0|11800000",
                                   "01.01.01.010101|0|0|0|10000000", "01.01.01.010101.A|0|0|0|11800000",
                                   "02|0|0|0|10000000", "02.01.01.010101.A|0|0|0|10000000"}));
        }
        LugaresAno::apaga(novo);
    }
}

// A heading and cost centre are one group however their blanks and letter
// case are; a cost centre holding no value is a group of its own and keeps
// it; a sum of 0 opens nothing, a negative one opens negative; a movement on
// a base heading counts for it once; a movement without a heading is dropped.
// In the closing totals a figure holding no value takes the totals of a
// heading that has movements; a heading without (a movement of another kind
// counts for nothing) keeps it, and its previous-year figure is then 0.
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
    movimento("02.01.01.010101.A", "C1", "X", 800);
    executa(*db, "UPDATE plano SET DOTACAO_REVISTA = 70000 WHERE CODIGO LIKE '02%'");

    Ligacao l(abre());
    EXPECT_EQ(linhas(l.db(), "SELECT conta, centrocusto, valor FROM movplano ORDER BY record"),
              (QStringList{"01|C1|500000", QStringLiteral("%1|<nulo>|70000").arg(Rubrica),
                           QStringLiteral("%1||30000").arg(Rubrica), QStringLiteral("%1|C1|150000").arg(Rubrica),
                           QStringLiteral("%1|C3|-40000").arg(Rubrica)}));
    EXPECT_EQ(linhas(*db, "SELECT CODIGO, DOTACAO_INICIAL, DOTACAO_REVISTA FROM plano ORDER BY rowid"),
              (QStringList{"01|760000|-50000", "01.01|260000|-50000", "01.01.01|260000|-50000",
                           "01.01.01.010101|<nulo>|<nulo>", "01.01.01.010101.A|260000|-50000", "02|<nulo>|70000",
                           "02.01.01.010101.A|<nulo>|70000"}));
    EXPECT_EQ(linhas(l.db(), "SELECT DOTANOANT FROM plano ORDER BY rowid").join(u' '),
              "710000 210000 210000 0 210000 0 0");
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
    if (anosNoServidor()) {
        LigacaoServidor l(*servidorEnsaio(), "postgres");
        Sql::executa(l.db(),
                     QStringLiteral("CREATE DATABASE %1").arg(LugaresAno::nomeNovo(caminhoBase(), 2027) + "_bak"));
    } else {
        QFile velha(QDir(pasta()).filePath("publ2027.BAK"));
        ASSERT_TRUE(velha.open(QIODevice::WriteOnly));
        velha.write("copia antiga");
        velha.close();
    }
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
        auto copia = conteudoBase(LugaresAno::copia(caminhoBase(), 2027));
        EXPECT_EQ(copia.value("movfor"), transita ? antes : QStringList());
        EXPECT_EQ(copia.value("history"), QStringList());
        LugaresAno::apaga(novo);
    }
    auto depois = conteudoBase(*db);
    auto esperado = anterior;
    EXPECT_EQ(depois.take("plano").size(), esperado.take("plano").size());
    EXPECT_EQ(depois, esperado);
}

// Refused before anything is made or written: a year that is not four
// digits, and a year whose file exists in any letter case.
TEST_F(MudancaAnoTeste, RecusaAnoInvalidoOuExistente)
{
    exemplo();
    const auto anterior = conteudoBase(*db);
    for (const char* ano : {"27", "20 7", "abcd", "20271"}) {
        try {
            MudancaAno::abre({comoAdministrador(caminhoBase()), QString::fromLatin1(ano), true, false});
            ADD_FAILURE() << ano;
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.detalhe(), "Ano Inválido !") << ano;
        }
    }
    if (anosNoServidor()) {
        LigacaoServidor l(*servidorEnsaio(), "postgres");
        Sql::executa(l.db(), QStringLiteral("CREATE DATABASE \"%1\"")
                                 .arg(LugaresAno::prefixo(caminhoBase()) + QStringLiteral("PUBL2027")));
    } else {
        QFile existente(QDir(pasta()).filePath("PUBL2027.DB"));
        ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
        existente.write("outro ano");
        existente.close();
        EXPECT_EQ(MudancaAno::ficheiroDoAno(pasta(), "2027"), existente.fileName());
    }
    EXPECT_TRUE(MudancaAno::anoExiste(caminhoBase(), "2027"));
    EXPECT_FALSE(MudancaAno::anoExiste(caminhoBase(), "2028"));
    try {
        abre();
        ADD_FAILURE();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::FicheiroJaExiste);
    }
    EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.DB", "publ2026.db"}));
    EXPECT_EQ(conteudoBase(*db), anterior);
}

// At a workstation, whose server user (the workstations' role) may not make
// databases: refused before anything is written, saying who can open the
// year and how (the open year's closing totals unwritten). So is a user who
// may make databases but is not a member of the year's owner role.
TEST_F(MudancaAnoTeste, PostoSemDireitoDeCriarBasesRecusado)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Os papéis do servidor: só na corrida dos anos no servidor";
    exemplo();
    const auto anterior = conteudoBase(*db);
    const QStringList antes = ficheiros();
    const QString papel = QStringLiteral("criador_%1").arg(QCoreApplication::applicationPid());
    LigacaoServidor admin(*servidorEnsaio(), "postgres");
    executa(admin.db(), QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD 'senha-do-criador'").arg(papel));
    const QString doCriador = noutraMorada(
        caminhoBase(), [&papel](Servidor& s) { s.utilizador = papel; }, QStringLiteral("senha-do-criador"));
    for (const QString& aberto : {caminhoBase(), doCriador}) {
        const QString utilizador = LocalAno::servidor(aberto).utilizador;
        SCOPED_TRACE(utilizador.toStdString());
        for (const auto& passo : std::initializer_list<std::function<void()>>{
                 [&] { MudancaAno::exigeDireitos(aberto); },
                 [&] { MudancaAno::abre({aberto, QStringLiteral("2027"), true, false}); }}) {
            try {
                passo();
                ADD_FAILURE();
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
                EXPECT_EQ(e.detalhe(),
                          QStringLiteral("O utilizador %1 do servidor não pode criar as bases de dados do novo ano.\n"
                                         "A abertura do novo ano num servidor é feita pelo administrador do servidor "
                                         "(um superutilizador, ou um utilizador com o direito de criar bases de dados "
                                         "e membro do papel %2, dono do ano): que escolha o servidor na Localização "
                                         "da Base de Dados com o seu utilizador do servidor, entre no programa e abra "
                                         "o novo ano em Mudança de Ano.")
                              .arg(utilizador, papeisEnsaio().dono));
            }
        }
    }
    executa(admin.db(), QStringLiteral("DROP ROLE %1").arg(papel));
    EXPECT_EQ(conteudoBase(*db), anterior);
    EXPECT_EQ(ficheiros(), antes);
}

// Made by the administrator: the new year and its copy belong to the open
// year's owner. The new year grants its workstations' role what the open
// year does: the role signs on to it and writes its rows, and may drop
// neither it nor a table of it. The copy, as it was made, the role reads
// only.
TEST_F(MudancaAnoTeste, NovoAnoDoDonoComOsDireitosDosPostos)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Os papéis do servidor: só na corrida dos anos no servidor";
    exemplo();
    // A save on the open year leaves its mark there (Transacao); the new
    // year and its copy come without the open year's marks.
    {
        Transacao t(*db);
        executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('M1', 'com marca')");
        t.commit();
    }
    QVariantList marcas;
    Sql::percorre(*db, "SELECT marca FROM publ_gravacoes.marcas", {},
                  [&marcas](const QSqlQuery& q) { marcas << q.value(0); });
    ASSERT_FALSE(marcas.isEmpty());
    abre();
    Servidor posto = LocalAno::servidor(caminhoBase());
    posto.palavraPasse = LocalAno::palavraPasse(posto);
    for (const bool copia : {false, true}) {
        const QString ano = copia ? LugaresAno::copia(caminhoBase(), 2027) : LugaresAno::novo(caminhoBase(), 2027);
        SCOPED_TRACE(ano.toStdString());
        Ligacao l(ano);
        const Dialecto::Papeis papeis = Dialecto::papeis(l.db());
        EXPECT_EQ(papeis.dono, papeisEnsaio().dono);
        EXPECT_EQ(papeis.postos, papeisEnsaio().postos);
        EXPECT_FALSE(Dialecto::podeSerDono(l.db()));
        EXPECT_EQ(Sql::inteiro(Sql::valor(l.db(), "SELECT count(*) FROM movplano WHERE conta = ?", {Rubrica})), 1);
        for (const QVariant& marca : marcas)
            EXPECT_FALSE(Sql::existe(l.db(), "SELECT 1 FROM publ_gravacoes.marcas WHERE marca = ?", {marca}));
        for (const char* escrita : {"INSERT INTO History (utilizador, Accao) VALUES ('01', 'Teste')",
                                    "INSERT INTO publ_gravacoes.marcas (marca) VALUES (1)",
                                    "INSERT INTO movplano (conta, tipo, valor) VALUES (?, 'R', 100)",
                                    "UPDATE movplano SET valor = 0 WHERE conta = ?",
                                    "DELETE FROM movplano WHERE conta = ?"}) {
            SCOPED_TRACE(escrita);
            const QVariantList parametros = QString::fromLatin1(escrita).contains(u'?') ? QVariantList{Rubrica}
                                                                                       : QVariantList{};
            if (copia)
                EXPECT_THROW(executa(l.db(), escrita, parametros), ErroBD);
            else
                executa(l.db(), escrita, parametros);
        }
        EXPECT_THROW(executa(l.db(), "DELETE FROM History"), ErroBD);
        EXPECT_THROW(executa(l.db(), "DELETE FROM publ_gravacoes.marcas"), ErroBD);
        EXPECT_THROW(executa(l.db(), "DROP TABLE movplano"), ErroBD);
    }
    EXPECT_FALSE(Dialecto::criaBasesDados(posto, papeisEnsaio().dono));
}

// A failure at any stage (the lock taken, the totals written, the copy, the
// transaction, the compaction, the kept copy, the last rename, a scratch name
// taken) leaves no new year's file, no scratch file, and the open year as it
// was but for its closing totals once they are written.
TEST_F(MudancaAnoTeste, FalhaEmQualquerFaseNadaDeixa)
{
    exemplo();
    const auto anterior = conteudoBase(*db);
    const QStringList antes = ficheiros();
    struct Caso {
        const char* ponto;
        bool totais;
    };
    const Caso casos[] = {{"mudancaano.trinco", false},     {"mudancaano.totais", true},
                          {"mudancaano.copia", true},       {"mudancaano.transaccao", true},
                          {"mudancaano.compactada", true},  {"mudancaano.copiaguardada", true},
                          {"mudancaano.nome", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        PontoParagem::escuta([&c](const char* p) {
            if (qstrcmp(p, c.ponto) == 0)
                throw ErroBD(ErroBD::ErroIO, QString::fromLatin1(p));
        });
        EXPECT_THROW(abre(), ErroBD);
        EXPECT_EQ(ficheiros(), antes);
        auto depois = conteudoBase(*db);
        auto esperado = anterior;
        EXPECT_EQ(depois.take("plano") == esperado.take("plano"), !c.totais);
        EXPECT_EQ(depois, esperado);
    }
    PontoParagem::escuta({});
    if (anosNoServidor())
        return;
    const auto fechado = conteudoBase(*db);
    // The scratch name held by a folder: the copy cannot be made.
    ASSERT_TRUE(QDir(pasta()).mkdir("publ2027.db.tmp"));
    EXPECT_THROW(abre(), ErroBD);
    EXPECT_EQ(ficheiros(), antes);
    EXPECT_EQ(conteudoBase(*db), fechado);
}

// The year change's reading of the open year and its writing of the new
// one each wait while the other works, table by table, for minutes on a
// large year: the server's bound on an idle transaction, which ends a
// station's lost save, ends neither. Here the bound made short and the
// copy held past it at a table; the new year is made whole, as without it.
TEST_F(MudancaAnoTeste, CopiaParadaAlemDoLimiteDeTransaccaoOciosa)
{
    SO_SERVIDOR("o limite do servidor às transacções paradas");
    const auto feito = feitoSemParar();

    constexpr int Limite = 1000;
    const LimiteOciosaEnsaio curto(Limite);
    int tabelas = 0;
    PontoParagem::escuta([&tabelas](const char* p) {
        // Past the bound: the wait is what is tested.
        if (qstrcmp(p, "mudancaano.copia.tabela") == 0 && tabelas++ == 0)
            QThread::msleep(2 * Limite);
    });
    EXPECT_EQ(abre(), novo());
    EXPECT_GT(tabelas, 1);
    EXPECT_EQ(conteudoBase(novo()), feito);
}

// Two workstations at once: while one holds the year change, another (a
// process, or this one) is refused at once with its message and writes
// nothing; the first killed, its lock is no hindrance to the next run.
TEST_F(MudancaAnoTeste, UmaMudancaDeCadaVez)
{
    exemplo();
    const auto anterior = conteudoBase(*db);
    QTemporaryDir trabalho;
    Posto primeiro(comoAdministrador(caminhoBase()), trabalho, "primeiro", true);
    primeiro.inicia();
    ASSERT_TRUE(primeiro.segura());
    Posto segundo(comoAdministrador(caminhoBase()), trabalho, "segundo", false);
    segundo.inicia();
    const QString r = segundo.termina();
    EXPECT_TRUE(r.startsWith(QString::number(ErroBD::ChamadaInvalida) + u'|')) << r.toStdString();
    EXPECT_TRUE(recusado(r.section(u'|', 1))) << r.toStdString();
    try {
        abre();
        ADD_FAILURE();
    } catch (const ErroBD& e) {
        EXPECT_TRUE(recusado(e.detalhe())) << e.detalhe().toStdString();
    }
    EXPECT_EQ(conteudoBase(*db), anterior);
    EXPECT_EQ(ficheiros(),
              anosNoServidor() ? QStringList({"publ2026.db"}) : QStringList({"novoano.lck", "publ2026.db"}));

    primeiro.processo.kill();
    primeiro.processo.waitForFinished();
    EXPECT_EQ(abre(), novo());
    EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
}

// A station killed (kill -9) at any stage of its year change: the open year
// whole (but for its closing totals once written) and no new year; the next
// run clears what the killed one left and makes the new year whole, leaving
// no scratch file or database behind.
TEST_F(MudancaAnoTeste, MortaEmQualquerFase)
{
    exemplo();
    executa(*db, "INSERT INTO movfor (tipo, numero, situacao, valor, rubrica) VALUES ('FT', '1', 'C', 100, ?)",
            {Rubrica});
    executa(*db, "INSERT INTO fornecedor (CODIGO, NOME) VALUES ('00000001', 'Fornecedor Um')");
    const auto anterior = conteudoBase(*db);
    // The new year a run that is not stopped makes.
    abre();
    const auto feito = conteudoBase(novo());
    const auto fechado = conteudoBase(*db);
    const QStringList completos = {"PUBL2027.bak", "publ2026.db", "publ2027.db"};
    EXPECT_EQ(ficheiros(), completos);
    QStringList pontos = {"mudancaano.trinco",     "mudancaano.totais",     "mudancaano.copia",
                          "mudancaano.transaccao", "mudancaano.compactada", "mudancaano.copiaguardada",
                          "mudancaano.nome"};
    if (anosNoServidor())
        pontos.insert(2, "mudancaano.copia.tabela");
    QTemporaryDir trabalho;
    bool primeiro = true;
    for (const QString& ponto : pontos) {
        SCOPED_TRACE(ponto.toStdString());
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
        // The first stop finds the closing totals unwritten.
        if (primeiro)
            executa(*db, "UPDATE plano SET DOTACAO_INICIAL = NULL, DOTACAO_REVISTA = NULL");
        const QByteArray p = ponto.toLatin1();
        Posto posto(comoAdministrador(caminhoBase()), trabalho, ponto, true, p.constData());
        posto.inicia();
        ASSERT_TRUE(posto.segura());
        posto.processo.kill();
        posto.processo.waitForFinished();
        EXPECT_FALSE(ficheiros().contains("publ2027.db")) << ficheiros().join(' ').toStdString();
        EXPECT_EQ(conteudoBase(*db), primeiro ? anterior : fechado);
        primeiro = false;

        EXPECT_EQ(abre(), novo());
        EXPECT_EQ(ficheiros(), completos);
        EXPECT_EQ(conteudoBase(novo()), feito);
        EXPECT_EQ(conteudoBase(*db), fechado);
    }
}

// A station lost or stopped in the middle of its year change, its lock held:
// its program stopped in the middle of a table's copy (its reader of the open
// year blocked sending rows no one reads, which holds up every database the
// server drops), on the server's own machine (its socket folder) or over TCP;
// its line silent behind a relay that keeps the server's side up; or its
// program stopped after its copy and let go on while another station makes
// the year. Another station is told since when the run has not moved and when
// it frees the year change, and the time holds: from then, within the long
// steps' bound of the stop, that station takes it over, ends every session
// the stopped run left and makes the new year whole, the open year as it was.
// A station signed on as another server user, who is not shown the run's
// state nor may end its sessions, is refused plainly while the run holds the
// year change, and then saying whose sessions are left. The run let go on
// fails, writes nothing into the other's scratch year or the year it made, and
// is told that it was given up; let go on after the other made the year, that
// the other opened it and nothing of it is left. Only the stopped station's
// bound is short: the stations asking and taking over keep theirs.
TEST_F(MudancaAnoTeste, PerdidaOuParadaAMeioOutroPostoCompleta)
{
    SO_SERVIDOR("o limite do servidor às sessões paradas");
    movimentosMuitos(*db, 10000);
    const auto feito = feitoSemParar();
    const auto fechado = conteudoBase(*db);
    constexpr int Limite = 2000;
    const QString abandonada = QString::number(ErroBD::SemLigacaoServidor)
                               + QStringLiteral("|A abertura do novo ano foi interrompida: o servidor deu-a por "
                                                "abandonada, sem sinal deste posto de trabalho durante %1 segundos")
                                     .arg(Limite / 1000);
    enum class Como { Parado, Calado, ParadoESolto };
    enum class Linha { Socket, Tcp, Relay };
    struct Caso {
        const char* ponto;
        Como como;
        Linha linha;
    };
    const Caso casos[] = {{"copialinhas.lote", Como::Parado, Linha::Socket},
                          {"mudancaano.copia.tabela", Como::Calado, Linha::Relay},
                          {"mudancaano.copia", Como::ParadoESolto, Linha::Socket},
                          {"copialinhas.lote", Como::Parado, Linha::Tcp}};
    VistaServidor vista(caminhoBase());
    // A server user who may make the year, as a member of its owner role.
    const QString papel = QStringLiteral("outro_admin_%1").arg(QCoreApplication::applicationPid());
    executa(vista.admin.db(), QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD 'senha-do-criador' IN ROLE %2")
                                  .arg(papel, papeisEnsaio().dono));
    const QString doCriador = noutraMorada(
        caminhoBase(), [&papel](Servidor& s) { s.utilizador = papel; }, QStringLiteral("senha-do-criador"));
    QTemporaryDir trabalho;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        SCOPED_TRACE(int(c.linha));
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
        std::unique_ptr<ProxyCorte> proxy;
        QString local = comoAdministrador(caminhoBase());
        QVariant maisMovimentos;
        if (c.linha == Linha::Relay) {
            proxy = proxyPara(caminhoBase());
            local = atravesDe(*proxy, local);
        } else if (c.linha == Linha::Tcp) {
            local = porTcp(local);
            maisMovimentos = Sql::valor(*db, "SELECT min(record) FROM movplano");
            movimentosMuitos(*db, 40000);
        }
        const QDateTime inicio = aoSegundo(QDateTime::currentDateTime().addMSecs(-1000));
        // The stopped station's bound, which it starts with; the stations
        // that ask meanwhile tell the time by it.
        std::optional<LimiteOciosaEnsaio> curto;
        curto.emplace(Dialecto::limiteOciosa(), Limite);
        Posto posto(local, trabalho, QStringLiteral("posto%1").arg(&c - casos), true, c.ponto);
        posto.inicia();
        ASSERT_TRUE(posto.segura());
        const auto pid = pid_t(posto.processo.processId());
        if (c.como == Como::Calado)
            proxy->calaJa();
        else
            ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        QElapsedTimer parada;
        parada.start();
        const QDateTime parou = QDateTime::currentDateTime();
        // Its lock's session, the open year's and the scratch year's; its
        // reader of the open year blocked sending what it no longer reads.
        EXPECT_EQ(vista.processos().size(), 3);
        if (c.como == Como::Parado) {
            EXPECT_TRUE(vista.espera("a.wait_event = 'ClientWrite'"));
        }
        // The many rows a TCP line needs go as soon as the stopped run is
        // seen blocked sending them: its snapshot keeps them.
        if (c.linha == Linha::Tcp)
            executa(*db, "DELETE FROM movplano WHERE record < ?", {maisMovimentos});

        // Told working while what its reader sent still goes on its way to
        // the stopped program (over TCP the system takes in some more for a
        // while), then silent.
        QString dito;
        QElapsedTimer pergunta;
        const QDeadlineTimer calada(Limite);
        do {
            pergunta.start();
            try {
                abre();
                ADD_FAILURE();
            } catch (const ErroBD& e) {
                dito = e.detalhe();
            }
        } while (dito == Recusa + QStringLiteral(" Está agora a trabalhar no servidor.") && !calada.hasExpired());
        // The times told are worked out from the server's answer on this
        // workstation's clock, the asking's length later at most, and told
        // by the second.
        const qint64 perguntou = pergunta.elapsed();
        const QRegularExpressionMatch m = ditaCalada().match(dito);
        ASSERT_TRUE(m.hasMatch()) << dito.toStdString();
        const QDateTime desde = leMomento(m.captured(1), inicio);
        const QDateTime livre = leMomento(m.captured(2), desde);
        EXPECT_GE(inicio.secsTo(desde), 0);
        EXPECT_LE(parou.msecsTo(desde), perguntou);
        // Its lock's session, touched as it went, went quiet before the last
        // of the others moved (the time free told by the second it is free
        // by).
        EXPECT_GT(desde.secsTo(livre), 0);
        EXPECT_LE(desde.secsTo(livre), Limite / 1000 + 1);
        if (c.linha == Linha::Socket && c.como == Como::Parado) {
            try {
                MudancaAno::abre({doCriador, QStringLiteral("2027"), true, false});
                ADD_FAILURE();
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.detalhe(), Recusa);
            }
        }

        // Free once the server ends its lock's session, by the time told:
        // that second, rounded up to it.
        const QDateTime livrou = vista.livre(Limite + 60000);
        EXPECT_GT(livre.msecsTo(livrou), -1000 - perguntou);
        EXPECT_LE(livre.msecsTo(livrou), 3000);
        if (c.linha == Linha::Socket && c.como == Como::Parado) {
            QString alheias;
            try {
                MudancaAno::abre({doCriador, QStringLiteral("2027"), true, false});
                ADD_FAILURE();
            } catch (const ErroBD& e) {
                alheias = e.detalhe();
            }
            EXPECT_TRUE(alheias.startsWith(QStringLiteral(
                "A abertura do novo ano que outro posto deixou a meio ainda tem no servidor sessões que o "
                "utilizador %1 não pode terminar: processo ")
                                            .arg(papel)))
                << alheias.toStdString();
            EXPECT_TRUE(alheias.contains(QStringLiteral(" do utilizador %1, ").arg(servidorEnsaio()->utilizador)))
                << alheias.toStdString();
        }

        // The stopped station let go on while this one holds its copy made.
        QString solta;
        if (c.como == Como::ParadoESolto)
            PontoParagem::escuta([&](const char* p) {
                if (qstrcmp(p, "mudancaano.copia") != 0 || !solta.isEmpty())
                    return;
                posto.continua();
                ::kill(pid, SIGCONT);
                solta = posto.termina();
            });
        curto.reset();
        EXPECT_EQ(abre(), novo());
        PontoParagem::escuta({});
        // Before the relay closes a line silent for 30 s.
        EXPECT_LT(parada.elapsed(), 25000);
        EXPECT_TRUE(vista.nenhuma()) << vista.processos().size();
        if (c.como == Como::ParadoESolto) {
            EXPECT_EQ(solta, abandonada + QStringLiteral(". Abra o ano de novo."));
        } else if (c.como == Como::Parado) {
            // Let go on in the middle of its copy once the year is made.
            posto.continua();
            ::kill(pid, SIGCONT);
            EXPECT_EQ(posto.termina(),
                      abandonada + QStringLiteral(", e outro posto de trabalho abriu entretanto o ano 2027. Desta "
                                                  "abertura nada ficou no servidor."));
        }
        EXPECT_EQ(conteudoBase(novo()), feito);
        EXPECT_EQ(conteudoBase(*db), fechado);
        EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
        posto.processo.kill();
        posto.processo.waitForFinished();
    }
    executa(vista.admin.db(), QStringLiteral("DROP ROLE %1").arg(papel));
}

// A station asking while another runs the year change is told what the run
// does, judged by all its sessions: working while one of them runs a
// statement (the open year's, waiting for a heading a clerk's save holds),
// or while its copy moves (over a slow line, each of its sessions waits for
// the workstation at almost any moment, and its rows still go); silent, once
// the run is held at its workstation, since the last moment any of its
// sessions moved (the open year's, seconds after the lock's own last
// statement), and free when the lock's session will have been idle the
// bound.
TEST_F(MudancaAnoTeste, TrabalhaOuCalaPelasSessoesTodas)
{
    SO_SERVIDOR("as sessões de um servidor");
    exemplo();
    movimentosMuitos(*db, 20000);
    VistaServidor vista(caminhoBase());
    QTemporaryDir trabalho;
    Posto posto(comoAdministrador(caminhoBase()), trabalho, "posto", true, "mudancaano.totais");
    posto.devagar(50);
    auto guardada = std::make_unique<Transacao>(*db);
    executa(*db, "UPDATE plano SET TITULO = 'Rúbrica' WHERE CODIGO = '01'");
    posto.inicia();
    ASSERT_TRUE(vista.espera("a.wait_event_type = 'Lock'"));
    const auto recusa = [&] {
        try {
            abre();
            ADD_FAILURE();
        } catch (const ErroBD& e) {
            return e.detalhe();
        }
        return QString();
    };
    const QString trabalha = Recusa + QStringLiteral(" Está agora a trabalhar no servidor.");
    EXPECT_EQ(recusa(), trabalha);

    // The clerk's save let go two seconds after the lock's last statement:
    // the times told of the one and the other are seconds apart.
    const qint64 trinco = vista.trinco().first;
    ASSERT_GT(trinco, 0);
    while (vista.trinco().second < trinco + 2000)
        QThread::msleep(20);
    guardada.reset();
    const QDateTime solta = QDateTime::currentDateTime();
    ASSERT_TRUE(posto.segura());
    const QString calada = recusa();
    const QRegularExpressionMatch m = ditaCalada().match(calada);
    ASSERT_TRUE(m.hasMatch()) << calada.toStdString();
    const QDateTime desde = leMomento(m.captured(1), solta);
    EXPECT_GE(aoSegundo(solta).secsTo(desde), 0);
    EXPECT_GE(desde.secsTo(QDateTime::currentDateTime()), 0);
    // Told by the second it is free by, on this workstation's clock a few
    // milliseconds on.
    const QDateTime livre =
        aoSegundo(QDateTime::fromMSecsSinceEpoch(trinco + Dialecto::limiteOciosaLongaMs() + 999));
    const qint64 livreDito = livre.secsTo(leMomento(m.captured(2), desde));
    EXPECT_TRUE(livreDito == 0 || livreDito == 1) << calada.toStdString();

    // Told on a clock stopped in a day's last second, the free moment of the
    // next day bears its date; at the next day's first, the silence since
    // the day before does. Each within what the server showed as it was
    // asked: the run's last move since the save let go, its lock's idle
    // time since its last statement.
    const QDate dia = QDate::currentDate();
    const auto entre = [](const QDateTime& dito, const QDateTime& antes, const QDateTime& depois) {
        return aoSegundo(antes) <= dito && dito <= aoSegundo(depois);
    };
    for (const QDateTime& agora : {QDateTime(dia, QTime(23, 59, 59)), QDateTime(dia.addDays(1), QTime(0, 0))}) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const qint64 ultimo = vista.trinco().first;
        const QDateTime antes = QDateTime::currentDateTime();
        QString dita;
        {
            const RelogioFixo relogio(agora);
            dita = recusa();
        }
        const QDateTime depois = QDateTime::currentDateTime();
        const QRegularExpressionMatch n = ditaCalada().match(dita);
        ASSERT_TRUE(n.hasMatch()) << dita.toStdString();
        const QString ditoDesde = n.captured(1), ditoLivre = n.captured(2);
        const bool antesDaMeiaNoite = agora.date() == dia;
        // A time alone is of the stopped clock's day.
        const QDateTime desdeLido = leMomento(ditoDesde, QDateTime(agora.date(), QTime(0, 0)));
        const QDateTime livreLido = leMomento(ditoLivre, QDateTime(agora.date(), QTime(0, 0)));
        EXPECT_EQ(ditoDesde.contains(u'-'), !antesDaMeiaNoite) << dita.toStdString();
        EXPECT_EQ(ditoLivre.contains(u'-'), antesDaMeiaNoite) << dita.toStdString();
        EXPECT_EQ(desdeLido.date(), dia) << dita.toStdString();
        EXPECT_EQ(livreLido.date(), dia.addDays(1)) << dita.toStdString();
        EXPECT_TRUE(entre(desdeLido, agora.addMSecs(-solta.msecsTo(depois)), agora)) << dita.toStdString();
        const qint64 limite = Dialecto::limiteOciosaLongaMs() + 999;
        EXPECT_TRUE(entre(livreLido, agora.addMSecs(limite - (depois.toMSecsSinceEpoch() - ultimo)),
                          agora.addMSecs(limite - (antes.toMSecsSinceEpoch() - ultimo))))
            << dita.toStdString();
    }

    posto.continua();
    ASSERT_TRUE(posto.copia());
    EXPECT_EQ(recusa(), trabalha);
    EXPECT_EQ(posto.termina(), "OK " + novo());
}

// A long year change, held past the long steps' bound in all at its tables,
// at the steps of the new year's preparation, or within one table's copy
// (every thousand rows): its touches keep its lock, another station
// meanwhile is refused, and the new year is made whole. At each stop the run
// is held until the server shows its lock's session idle half the bound, and
// for a quarter of the bound at least: only the run's touch after it keeps
// the lock over the next stretch.
TEST_F(MudancaAnoTeste, LongaGuardaOTrinco)
{
    SO_SERVIDOR("o limite do servidor às sessões paradas");
    // Thousands of rows in one table.
    movimentosMuitos(*db, 6000);
    const auto feito = feitoSemParar();

    constexpr int Limite = 1500;
    constexpr int Paragens = 5;
    const LimiteOciosaEnsaio curto(Dialecto::limiteOciosa(), Limite);
    VistaServidor vista(caminhoBase());
    for (const char* ponto : {"mudancaano.copia.tabela", "mudancaano.preparacao", "copialinhas.lote"}) {
        SCOPED_TRACE(ponto);
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
        QElapsedTimer corrida;
        int paragens = 0;
        QString outro;
        std::thread outroPosto;
        PontoParagem::escuta([&](const char* p) {
            if (qstrcmp(p, ponto) != 0 || paragens == Paragens)
                return;
            ++paragens;
            const qint64 chegou = vista.trinco().second;
            const QDeadlineTimer prazo(60000);
            for (auto t = vista.trinco();
                 t.second != 0 && (t.second - t.first < Limite / 2 || t.second - chegou < Limite / 4)
                 && !prazo.hasExpired();
                 t = vista.trinco())
                QThread::msleep(20);
            if (paragens == 2)
                outroPosto = std::thread([&] {
                    try {
                        abre();
                        outro = "OK";
                    } catch (const ErroBD& e) {
                        outro = e.detalhe();
                    }
                });
        });
        corrida.start();
        QString feitoAgora;
        try {
            feitoAgora = abre();
        } catch (const ErroBD& e) {
            feitoAgora = e.detalhe();
        }
        PontoParagem::escuta({});
        if (outroPosto.joinable())
            outroPosto.join();
        EXPECT_EQ(paragens, Paragens);
        EXPECT_GT(corrida.elapsed(), Limite);
        EXPECT_TRUE(recusado(outro)) << outro.toStdString();
        EXPECT_EQ(feitoAgora, novo());
        if (feitoAgora == novo()) {
            EXPECT_EQ(conteudoBase(novo()), feito);
        }
    }
}

namespace {

// A listing of a clerk's on the open year whose program reads nothing of
// it: its session blocked sending rows in the middle of its statement.
class ListagemRetida {
public:
    explicit ListagemRetida(const QString& aberto) : ligacao_(std::make_unique<Ligacao>(aberto))
    {
        PGconn* c = Dialecto::ligacaoServidor(ligacao_->db());
        processo_ = pq::PQbackendPID(c);
        pq::PQsendQuery(c, "COPY (SELECT repeat('x', 1000) FROM generate_series(1, 200000)) TO STDOUT");
    }
    int processo() const { return processo_; }
    // Waits, a minute at most, for it to be blocked so.
    bool retida(QSqlDatabase& admin) const
    {
        const QDeadlineTimer prazo(60000);
        while (!bloqueada(admin) && !prazo.hasExpired())
            QThread::msleep(20);
        return bloqueada(admin);
    }
    // Closed, and waited for, a minute at most, to be gone from the server.
    void fecha(QSqlDatabase& admin)
    {
        ligacao_.reset();
        const QDeadlineTimer prazo(60000);
        while (Sql::existe(admin, "SELECT 1 FROM pg_stat_activity WHERE pid = ?", {processo_}) && !prazo.hasExpired())
            QThread::msleep(20);
    }

private:
    bool bloqueada(QSqlDatabase& admin) const
    {
        return Sql::existe(admin, "SELECT 1 FROM pg_stat_activity WHERE pid = ? AND wait_event = 'ClientWrite'",
                           {processo_});
    }

    std::unique_ptr<Ligacao> ligacao_;
    int processo_ = 0;
};

} // namespace

// A step the server does not finish within the long steps' bound: dropping
// a database waits for every session of the server to take up a signal, and
// a session blocked sending rows its program does not read (a clerk's
// listing of the open year) takes up none. So held, the scratch year a lost
// run left, or the year's older copy that the run's copy replaces: the year
// change ends at the bound saying what holds it, nothing made (the scratch
// year, once made, left to the next run) and the open year as it was but for
// its closing totals, which a second run writes alike; it drops nothing
// after it, which would wait the bound again. Once that session is gone, the
// next run makes the year.
TEST_F(MudancaAnoTeste, PassoRetidoDizOQueORetem)
{
    SO_SERVIDOR("os passos do servidor");
    exemplo();
    VistaServidor vista(caminhoBase());
    const QString nome = LugaresAno::nomeNovo(caminhoBase(), 2027);
    struct Caso {
        const char* ponto; // just before the held step
        const char* retida;
        const char* deixada;
    };
    const Caso casos[] = {{"mudancaano.trinco", "_tmp", nullptr}, {"mudancaano.compactada", "_bak", "publ2027.db.tmp"}};
    constexpr int Limite = 2000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        const QString retida = nome + QString::fromLatin1(c.retida);
        executa(vista.admin.db(), QStringLiteral("CREATE DATABASE %1").arg(retida));
        const QStringList antes = ficheiros();
        const auto anterior = conteudoBase(*db);
        ListagemRetida listagem(caminhoBase());
        ASSERT_TRUE(listagem.retida(vista.admin.db()));
        {
            const LimiteOciosaEnsaio curto(Dialecto::limiteOciosa(), Limite);
            QElapsedTimer passo;
            PontoParagem::escuta([&](const char* p) {
                if (qstrcmp(p, c.ponto) == 0)
                    passo.start();
            });
            try {
                abre();
                ADD_FAILURE();
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
                EXPECT_TRUE(e.detalhe().startsWith(
                    QStringLiteral("A abertura do novo ano parou: o servidor não acabou de apagar a base de dados "
                                   "%1 em 2 segundos, retido por sessões que esperam pelo seu posto de trabalho a meio "
                                   "de uma instrução: ")
                        .arg(retida)))
                    << e.detalhe().toStdString();
                EXPECT_TRUE(e.detalhe().contains(QStringLiteral("processo %1 do utilizador %2, ")
                                                     .arg(listagem.processo())
                                                     .arg(postoEnsaio().utilizador)))
                    << e.detalhe().toStdString();
            }
            PontoParagem::escuta({});
            // The bound once.
            EXPECT_GE(passo.elapsed(), Limite);
            EXPECT_LT(passo.elapsed(), 2 * Limite);
        }
        QStringList deixados = antes;
        if (c.deixada) {
            deixados << QString::fromLatin1(c.deixada);
            deixados.sort();
        }
        EXPECT_EQ(ficheiros(), deixados);
        // Its closing totals, when written, the first run's.
        EXPECT_EQ(conteudoBase(*db), anterior);

        listagem.fecha(vista.admin.db());
        EXPECT_EQ(abre(), novo());
        EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
    }
}

namespace {

// A session of the administrator's, in a thread of its own, that holds the
// database `base` (a comment on it, its transaction left open: an
// administrator at psql) from its start until `larga`, asked every 20 ms on
// another session of its own, says so, or until it is destroyed.
class Detentora {
public:
    using Larga = std::function<bool(QSqlDatabase&)>;
    Detentora(const QString& base, Larga larga)
    {
        std::promise<int> tomada;
        std::future<int> processo = tomada.get_future();
        fio_ = std::thread([this, base, larga = std::move(larga), tomada = std::move(tomada)]() mutable {
            bool dita = false;
            try {
                LigacaoServidor detentora(*servidorEnsaio(), QStringLiteral("postgres"));
                LigacaoServidor olhar(*servidorEnsaio(), QStringLiteral("postgres"));
                executa(detentora.db(), "BEGIN");
                executa(detentora.db(), QStringLiteral("COMMENT ON DATABASE %1 IS NULL").arg(base));
                tomada.set_value(Dialecto::processoServidor(detentora.db()));
                dita = true;
                while (!fim_ && !(larga && larga(olhar.db())))
                    QThread::msleep(20);
                executa(detentora.db(), "COMMIT");
            } catch (const ErroBD& e) {
                ADD_FAILURE() << e.detalhe().toStdString();
                if (!dita)
                    tomada.set_value(0);
            }
        });
        processo_ = processo.get();
    }
    ~Detentora()
    {
        fim_ = true;
        fio_.join();
    }
    Detentora(const Detentora&) = delete;
    Detentora& operator=(const Detentora&) = delete;

    int processo() const { return processo_; }

private:
    std::atomic<bool> fim_ = false;
    std::thread fio_;
    int processo_ = 0;
};

} // namespace

// A step on a database that another session holds waits for it as long as
// any lock is waited for. Let go within that, past the long steps' bound, the
// copy goes on and the year is made whole: a step's bound is its own (a
// copy's grows with the year), not the lock's bound on a quiet session. Held
// to the end, the copy, or the new name, is refused saying which session
// holds that database; a clerk's listing blocked at the same time on the open
// year, which holds up no step but a drop, is not named. Nothing is made but
// the scratch year, left to the next run, which makes the year once the
// database is let go.
TEST_F(MudancaAnoTeste, PassoEsperaQuemTemABase)
{
    SO_SERVIDOR("os passos do servidor");
    const auto feito = feitoSemParar();
    VistaServidor vista(caminhoBase());
    const QString nome = LugaresAno::nomeNovo(caminhoBase(), 2027);
    const QString rascunho = nome + QStringLiteral("_tmp");
    // The long steps' bound, and the lock's wait, longer by a second than
    // that.
    constexpr int Limite = 1500;
    const LimitesEnsaio espera({.bloqueio = Limite + 1000});
    // Let go once the run's step has waited the bound.
    const Detentora::Larga passado = [marca = vista.marca](QSqlDatabase& olhar) {
        return Sql::existe(olhar,
                           "SELECT 1 FROM pg_stat_activity WHERE starts_with(application_name, CAST(? AS TEXT)) "
                           "AND wait_event_type = 'Lock' "
                           "AND query_start <= clock_timestamp() - CAST(? AS BIGINT) * interval '1 ms'",
                           {marca, Limite});
    };
    struct Caso {
        const char* ponto; // just before the held step
        QString passo;
        bool larga;
        bool listagem;
    };
    const Caso casos[] = {
        {"mudancaano.compactada", QStringLiteral("copiar a base de dados %1").arg(rascunho), true, false},
        {"mudancaano.compactada", QStringLiteral("copiar a base de dados %1").arg(rascunho), false, true},
        {"mudancaano.nome", QStringLiteral("dar o nome %1 à base de dados %2").arg(nome, rascunho), false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo.toStdString());
        SCOPED_TRACE(c.larga);
        const QStringList antes = ficheiros();
        std::optional<ListagemRetida> listagem;
        if (c.listagem) {
            listagem.emplace(caminhoBase());
            ASSERT_TRUE(listagem->retida(vista.admin.db()));
        }
        std::optional<Detentora> detentora;
        {
            const LimiteOciosaEnsaio curto(Dialecto::limiteOciosa(), Limite);
            PontoParagem::escuta([&](const char* p) {
                if (qstrcmp(p, c.ponto) == 0 && !detentora)
                    detentora.emplace(rascunho, c.larga ? passado : Detentora::Larga());
            });
            try {
                EXPECT_EQ(abre(), novo());
                EXPECT_TRUE(c.larga);
            } catch (const ErroBD& e) {
                EXPECT_FALSE(c.larga) << e.detalhe().toStdString();
                EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
                EXPECT_TRUE(e.detalhe().startsWith(
                    QStringLiteral("A abertura do novo ano parou: o servidor não pôde %1, porque outras sessões têm "
                                   "a base de dados %2 tomada: processo %3 do utilizador %4, ")
                        .arg(c.passo, rascunho)
                        .arg(detentora ? detentora->processo() : -1)
                        .arg(servidorEnsaio()->utilizador)))
                    << e.detalhe().toStdString();
                if (listagem) {
                    EXPECT_FALSE(e.detalhe().contains(QStringLiteral("processo %1 ").arg(listagem->processo())))
                        << e.detalhe().toStdString();
                }
            }
            PontoParagem::escuta({});
        }
        ASSERT_TRUE(detentora.has_value());
        detentora.reset();
        if (!c.larga) {
            QStringList deixados = antes;
            deixados << QStringLiteral("publ2027.db.tmp");
            deixados.sort();
            EXPECT_EQ(ficheiros(), deixados);
            if (listagem)
                listagem->fecha(vista.admin.db());
            EXPECT_EQ(abre(), novo());
        }
        EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
        EXPECT_EQ(conteudoBase(novo()), feito);
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
    }
}

// A heading a workstation was saving when it was lost in the middle of the
// save (its line silent as its COMMIT left, behind a relay that keeps the
// line up: its session stays, active, holding the heading) is one whose
// closing totals the year change writes. The year change meets it as a
// clerk's save does: refused, nothing made, with the time the heading is
// free; run again, it ends the stalled session at the bound and is made, no
// clerk's save between. Before it, a heading a live session holds is
// refused naming that session and since when its transaction is open, and
// the session is left alone: its save is made afterwards.
TEST_F(MudancaAnoTeste, TotaisPassamUmaRubricaRetida)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    // Each run waits for the heading's lock this long before it looks at who
    // holds it: the second, run at once, meets the stalled session within
    // its bound and waits the rest.
    const LimitesEnsaio espera({.bloqueio = 1000});
    exemplo();
    const QStringList antes = ficheiros();
    {
        Ligacao viva(caminhoBase());
        const int processo = Sql::valor(viva.db(), "SELECT pg_backend_pid()").toInt();
        const QDateTime aoGravar = QDateTime::currentDateTime();
        Transacao t(viva.db());
        executa(viva.db(), "UPDATE plano SET TITULO = 'viva' WHERE CODIGO = '01.01'");
        const QDateTime gravou = QDateTime::currentDateTime();
        const QString texto = recusaRetida();
        const QRegularExpressionMatch dito =
            QRegularExpression(
                QStringLiteral("^Os totais de fecho das rubricas não foram escritos: a rubrica 01\\.01 está retida "
                               "por outra sessão do servidor \\(processo %1 do utilizador %2, na base de dados [^,]+, "
                               "[^,]+, numa transacção aberta %3\\)\\. Nada foi alterado; "
                               "repita a abertura do novo ano quando essa sessão acabar\\.$")
                    .arg(processo)
                    .arg(QRegularExpression::escape(postoEnsaio().utilizador), padraoMomento("desde as ", "desde ")))
                .match(texto);
        ASSERT_TRUE(dito.hasMatch()) << texto.toStdString();
        const QDateTime desde = leMomento(dito.captured(1), aoGravar.addMSecs(-1000));
        EXPECT_GE(aoGravar.msecsTo(desde), -1000) << texto.toStdString();
        EXPECT_LE(gravou.msecsTo(desde), 1000) << texto.toStdString();
        EXPECT_EQ(ficheiros(), antes);
        EXPECT_EQ(Sql::valor(viva.db(), "SELECT pg_backend_pid()").toInt(), processo);
        t.commit();
    }
    EXPECT_EQ(linhas(*db, "SELECT TITULO FROM plano WHERE CODIGO = '01.01'"), QStringList{"viva"});

    constexpr int Limite = 2000;
    const EsperasCurtas esperas(2000, 1000);
    const LimiteOciosaEnsaio curto(Limite);
    const auto proxy = proxyPara(caminhoBase());
    Ligacao estacao(atravesDe(*proxy, caminhoBase()));
    QElapsedTimer desdeOCorte;
    const int processo =
        gravacaoCalada(*proxy, estacao, ProxyCorte::Corte::SilencioAntesDoCommit,
                       QStringLiteral("UPDATE plano SET TITULO = 'calada' WHERE CODIGO = '01'"),
                       [&desdeOCorte] { desdeOCorte.start(); });
    const QDateTime pedida = QDateTime::currentDateTime();
    const QString texto = recusaRetida();
    const QRegularExpressionMatch livre =
        QRegularExpression(QStringLiteral("^Os totais de fecho das rubricas não foram escritos: a rubrica 01 está retida "
                                          "por um posto que parece ter deixado de responder\\. Fica livre %1: tente de "
                                          "novo a partir dessa hora\\.$")
                               .arg(padraoMomento("às ", "a ")))
            .match(texto);
    ASSERT_TRUE(livre.hasMatch()) << texto.toStdString();
    EXPECT_TRUE(leMomento(livre.captured(1), pedida).isValid()) << texto.toStdString();
    EXPECT_EQ(ficheiros(), antes);
    EXPECT_EQ(abre(), novo());
    EXPECT_LT(desdeOCorte.elapsed(), 60000);
    // Ended, it leaves the server a moment after it let go of the heading.
    VistaServidor vista(caminhoBase());
    const QDeadlineTimer prazo(30000);
    while (Sql::existe(vista.admin.db(), "SELECT 1 FROM pg_stat_activity WHERE pid = ?", {processo})
           && !prazo.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(prazo.hasExpired());
    EXPECT_EQ(linhas(*db, "SELECT TITULO FROM plano WHERE CODIGO = '01'"), QStringList{"Rúbrica"});
    EXPECT_EQ(linhas(*db, "SELECT DOTACAO_INICIAL, DOTACAO_REVISTA FROM plano WHERE CODIGO = '01'"),
              QStringList{"10000000|1800000"});
}

// Every administrator that is no superuser (a member of the years' owner
// that may make databases; one that may also read every statistic) gets
// past a heading a workstation lost in the middle of its save holds, as the
// superuser does: refused once with the time it is free, then made, ending
// the session. A workstation of a second workstations' role, whose
// sessions they may not end, is told truthfully: whether it is stalled
// cannot be told (not shown its state), or that it looks stalled since a
// time (shown it, past the bound from his sighting), and which right each
// lacks; never to repeat, nor that it is live.
TEST_F(MudancaAnoTeste, TotaisPassamUmaRubricaRetidaComCadaAdministrador)
{
    SO_SERVIDOR("uma sessão perdida a meio de uma gravação no servidor");
    // Each run waits for the heading's lock this long before it looks at who
    // holds it.
    const LimitesEnsaio espera({.bloqueio = 1000});
    exemplo();
    const QString dono = papeisEnsaio().dono;
    const PapelEnsaio criador("adm", "LOGIN CREATEDB", {dono});
    const PapelEnsaio estatisticas("adm_estat", "LOGIN CREATEDB", {dono, "pg_read_all_stats"});
    const PapelEnsaio segundo("posto2", "LOGIN", {postoEnsaio().utilizador});
    constexpr int Limite = 2000;
    const EsperasCurtas esperas(2000, 1000);
    const LimiteOciosaEnsaio curto(Limite);
    const auto abreComo = [](const QString& local) {
        return MudancaAno::abre({local, QStringLiteral("2027"), true, false});
    };
    const auto apagaNovo = [this] {
        LugaresAno::apaga(novo());
        LugaresAno::apaga(LugaresAno::copia(caminhoBase(), 2027));
    };
    const auto acaba = [this](int processo) {
        VistaServidor vista(caminhoBase());
        const QDeadlineTimer prazo(30000);
        while (Sql::existe(vista.admin.db(), "SELECT 1 FROM pg_stat_activity WHERE pid = ?", {processo})
               && !prazo.hasExpired())
            QThread::msleep(10);
        return !prazo.hasExpired();
    };
    const QStringList antes = ficheiros();
    for (const PapelEnsaio* admin : {&criador, &estatisticas}) {
        SCOPED_TRACE(admin->nome().toStdString());
        const auto proxy = proxyPara(caminhoBase());
        Ligacao estacao(atravesDe(*proxy, caminhoBase()));
        QElapsedTimer desdeOCorte;
        const int processo =
            gravacaoCalada(*proxy, estacao, ProxyCorte::Corte::SilencioAntesDoCommit,
                           QStringLiteral("UPDATE plano SET TITULO = 'calada' WHERE CODIGO = '01'"),
                           [&desdeOCorte] { desdeOCorte.start(); });
        const QString local = admin->local(caminhoBase());
        const QString texto = recusaRetida(local);
        EXPECT_TRUE(texto.startsWith("Os totais de fecho das rubricas não foram escritos: a rubrica 01 está retida "
                                     "por um posto que parece ter deixado de responder. Fica livre "))
            << texto.toStdString();
        EXPECT_EQ(ficheiros(), antes);
        EXPECT_EQ(abreComo(local), LugaresAno::novo(local, 2027));
        EXPECT_LT(desdeOCorte.elapsed(), 60000);
        EXPECT_TRUE(acaba(processo));
        EXPECT_EQ(linhas(*db, "SELECT DOTACAO_INICIAL, DOTACAO_REVISTA FROM plano WHERE CODIGO = '01'"),
                  QStringList{"10000000|1800000"});
        apagaNovo();
    }

    executa(*db, "UPDATE plano SET DOTACAO_INICIAL = 0 WHERE CODIGO = '01'");
    const auto proxy = proxyPara(caminhoBase());
    const QString posto2 = segundo.local(caminhoBase());
    Ligacao estacao(atravesDe(*proxy, posto2));
    QElapsedTimer desdeOCorte;
    const int processo = gravacaoCalada(*proxy, estacao, ProxyCorte::Corte::SilencioAntesDoCommit,
                                        QStringLiteral("UPDATE plano SET TITULO = 'calada' WHERE CODIGO = '01'"),
                                        [&desdeOCorte] { desdeOCorte.start(); });
    const QString oculto = recusaRetida(criador.local(caminhoBase()));
    EXPECT_TRUE(oculto.startsWith("Os totais de fecho das rubricas não foram escritos: a rubrica 01 está retida por "
                                  "um posto de trabalho (a sessão do processo "))
        << oculto.toStdString();
    EXPECT_TRUE(oculto.contains(QStringLiteral("o servidor não mostra ao utilizador %1 se está parado")
                                    .arg(criador.nome())))
        << oculto.toStdString();
    const QString visto = recusaRetida(estatisticas.local(caminhoBase()));
    EXPECT_TRUE(visto.contains(QStringLiteral("Os totais de fecho das rubricas não foram escritos: a rubrica 01 está "
                                              "retida por um posto de trabalho que parece ter deixado de responder a "
                                              "meio de uma gravação: a sessão do processo %1 do utilizador %2,")
                                   .arg(processo)
                                   .arg(segundo.nome())))
        << visto.toStdString();
    EXPECT_TRUE(
        visto.contains(QStringLiteral("O utilizador %1 do servidor não a pode terminar").arg(estatisticas.nome())))
        << visto.toStdString();
    for (const QString& texto : {oculto, visto}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("(GRANT %1 TO %2)").arg(segundo.nome(), dono)))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains("repita")) << texto.toStdString();
    }
    EXPECT_EQ(ficheiros(), antes);
    EXPECT_EQ(linhas(*db, "SELECT DOTACAO_INICIAL FROM plano WHERE CODIGO = '01'"), QStringList{"0"});
    // Left as it was: the superuser (whom the case above shows getting
    // past it) ends it.
    {
        VistaServidor vista(caminhoBase());
        EXPECT_TRUE(Sql::existe(vista.admin.db(), "SELECT 1 FROM pg_stat_activity WHERE pid = ?", {processo}));
        Sql::valor(vista.admin.db(), "SELECT pg_terminate_backend(?)", {processo});
    }
    EXPECT_LT(desdeOCorte.elapsed(), 60000);
    EXPECT_TRUE(acaba(processo));
}

// Two workstations started together: one new year, the other refused with a
// clear message (the year being opened, or already open).
TEST_F(MudancaAnoTeste, DoisPostosAoMesmoTempo)
{
    exemplo();
    QTemporaryDir trabalho;
    Posto a(comoAdministrador(caminhoBase()), trabalho, "a", false);
    Posto b(comoAdministrador(caminhoBase()), trabalho, "b", false);
    a.inicia();
    b.inicia();
    QStringList r = {a.termina(), b.termina()};
    r.sort();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE((r[0].startsWith(QString::number(ErroBD::ChamadaInvalida) + u'|') && recusado(r[0].section(u'|', 1)))
                || r[0] == QString::number(ErroBD::FicheiroJaExiste) + u'|' + LugaresAno::nomeNovo(caminhoBase(), 2027))
        << r[0].toStdString();
    EXPECT_EQ(r[1], "OK " + novo());
    EXPECT_EQ(ficheiros(), QStringList({"PUBL2027.bak", "publ2026.db", "publ2027.db"}));
    EXPECT_EQ(linhas(*db, "SELECT DOTACAO_INICIAL, DOTACAO_REVISTA FROM plano WHERE CODIGO = '01'"),
              QStringList{"10000000|1800000"});
}

// A data folder that cannot be written: permission denied, and nothing
// written, in the open year or beside it.
TEST_F(MudancaAnoTeste, PastaSemEscritaNadaEscreve)
{
    SO_FICHEIRO("a pasta de dados sem escrita; num servidor, o ano não tem pasta");
    exemplo();
    const auto anterior = conteudoBase(*db);
    {
        PastaSoLeitura soLeitura(pasta());
        if (!soLeitura.efectiva())
            GTEST_SKIP() << "no way to make a folder unwritable for this user here";
        try {
            abre();
            ADD_FAILURE();
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::PermissaoNegada) << e.detalhe().toStdString();
        }
    }
    EXPECT_EQ(conteudoBase(*db), anterior);
    EXPECT_EQ(ficheiros(), QStringList({"publ2026.db"}));
}

// A disk that fills on the way: in the closing totals (nothing written), in
// the copy, its journal, the compaction. The full disk said (a write cut
// short, an I/O error), and no file left, a failed copy's journal included.
TEST_F(MudancaAnoTeste, DiscoCheioNadaDeixa)
{
    SO_FICHEIRO("o disco cheio nos ficheiros da pasta de dados");
    exemplo();
    // Long texts: a copy writes their pages to its file early, behind its
    // journal.
    executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, MORADA) VALUES ('00000001', 'Fornecedor', ?)",
            {QString(1000000, u'x')});
    const QStringList antes = ficheiros();
    const auto anterior = conteudoBase(*db);
    struct Caso {
        const char* ficheiro;
        long long limite;
        bool totais;
        int erro = SQLITE_FULL;
    };
    const Caso casos[] = {{"publ2026.db-wal", 0, false},
                          {"publ2027.db.tmp", 0, true},
                          {"publ2027.db.tmp", 8192, true},
                          {"publ2027.db.tmp-journal", 520, true, SQLITE_IOERR_WRITE},
                          {"temp.mmm", 8192, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ficheiro);
        SCOPED_TRACE(c.limite);
        try {
            DiscoLimitado cheio(c.ficheiro, c.limite, c.erro);
            abre();
            ADD_FAILURE();
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), c.erro == SQLITE_FULL ? ErroBD::DiscoCheio : ErroBD::ErroIO)
                << e.detalhe().toStdString();
        }
        EXPECT_EQ(ficheiros(), antes);
        auto depois = conteudoBase(*db);
        auto esperado = anterior;
        EXPECT_EQ(depois.take("plano") == esperado.take("plano"), !c.totais);
        EXPECT_EQ(depois, esperado);
    }
}
