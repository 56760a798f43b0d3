#include "BaseServidorProprio.h"
#include "BaseTeste.h"
#include "Corrida.h"
#include "EscutaPontos.h"
#include "LimitesEnsaio.h"
#include "ProxyCorte.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"
#include "ServidorPrivado.h"

#include "controls/JanelaTabela.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"
#include "masterfiles/ui/WFORNECEDOR.h"
#include "tables/ui/WBANCO.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

namespace {

using Estado = JanelaTabela::Estado;

// A write cut short by a lost connection: nothing of it is in the year.
const QString TextoNadaGravado =
    QStringLiteral("Perdeu-se a ligação ao servidor da base de dados.\nNada foi gravado: pode gravar de novo.");
const QString TextoBloqueado = QStringLiteral("Ficheiro bloqueado por outro utilizador");

QLineEdit* campo(JanelaTabela& w, const QString& nome) { return w.findChild<QLineEdit*>(nome); }

QString valor(QSqlDatabase& db, const QString& sql, const QVariantList& p = {})
{
    return Sql::texto(Sql::valor(db, sql, p));
}

// The year's window as a signed-on user has it: the bank table, opened on
// `local`.
void entraNoAno(const QString& pasta, const QString& local)
{
    QDir::setCurrent(pasta);
    PastaDados = pasta;
    FicheiroBaseDados = local;
    BaseDados = LocalAno::eServidor(local) ? local : QFileInfo(local).fileName();
    AnoAberto = QStringLiteral("2026");
    CodUtilizador = QStringLiteral("03");
    NomeUtilizador = QStringLiteral("RUI");
}

// Inside a write on a server: until another session of the year waits for
// a lock (the row this write holds). The server's view of its sessions is
// taken once a transaction: cleared before each look.
void esperaQueOutroEspere(QSqlDatabase& d)
{
    const QDeadlineTimer prazo(60000);
    for (;;) {
        Sql::executa(d, "SELECT pg_stat_clear_snapshot()");
        if (Sql::existe(d, "SELECT 1 FROM pg_stat_activity WHERE datname = current_database() "
                           "AND pid <> pg_backend_pid() AND wait_event_type = 'Lock'")
            || prazo.hasExpired())
            return;
        QThread::msleep(5);
    }
}

// Stations on the year of the run (a file, or the shared server): a station
// that dies or a row another session keeps locked.
class FalhasPosto : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno();
        entraComo("03", "RUI");
        Sql::executa(*db, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('B1', 'inicial')");
    }
    QSqlDatabase* db = nullptr;
};

// A station killed (as kill -9 does) inside its write leaves nothing of it;
// the other station, waiting on the same row meanwhile, goes through, and
// goes on writing.
TEST_F(FalhasPosto, PostoMortoNaEscritaNaoDeixaMetadeEOsOutrosSeguem)
{
    const auto rondas = postosEmRondas(caminhoBase(), 2, 2, [](QSqlDatabase& d, int posto, int ronda) -> QString {
        if (posto == 0) {
            Transacao t(d);
            Sql::executa(d, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES ('K0', 'do morto')");
            Sql::executa(d, "UPDATE bancos SET DESCRICAO = 'do morto' WHERE CODIGO = 'B1'");
            // The other station writes once this one holds the row, and this
            // one dies once the other waits for it: seen on a server; a
            // file's waiting writer no one sees, and it goes through whether
            // it began before the death or after.
            barreiraPostos();
            if (Dialecto::ligacaoServidor(d))
                esperaQueOutroEspere(d);
            std::raise(SIGKILL);
        }
        barreiraPostos();
        return repeteConflitos([&] {
            Transacao t(d);
            if (ronda == 0)
                Sql::executa(d, "UPDATE bancos SET DESCRICAO = 'do vivo' WHERE CODIGO = 'B1'");
            Sql::executa(d, "INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'do vivo')",
                         {QStringLiteral("S%1").arg(ronda)});
            t.commit();
            return QStringLiteral("gravado");
        });
    });
    if (!rondas)
        return;
    const auto& r = *rondas;
    EXPECT_FALSE(r[0][0].correu) << r[0][0].saida.toStdString();
    for (int ronda : {0, 1}) {
        EXPECT_TRUE(r[ronda][1].correu) << r[ronda][1].saida.toStdString();
        EXPECT_EQ(r[ronda][1].erro, 0) << r[ronda][1].saida.toStdString();
        EXPECT_EQ(r[ronda][1].valor, "gravado");
    }
    // Read on a connection opened after the death: a file's next opener
    // recovers what the dead writer left.
    Ligacao depois(caminhoBase());
    EXPECT_EQ(valor(depois.db(), "SELECT count(*) FROM bancos WHERE CODIGO = 'K0'"), "0");
    EXPECT_EQ(valor(depois.db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'"), "do vivo");
    EXPECT_EQ(valor(depois.db(), "SELECT count(*) FROM bancos WHERE CODIGO IN ('S0', 'S1')"), "2");
    EXPECT_EQ(valor(depois.db(), "SELECT count(*) FROM bancos"), "3");
}

// A row another session holds locked (for longer than anyone would wait):
// the save gives the locking message after the wait for a lock, once (not
// after a second wait), the window keeps what was typed and saves it once
// the row is free. The program waits 5 s (a connection's own setting); the
// test makes it shorter. The rest of the save is the machine's, which a
// loaded machine slows many times over: it has a wait's length of room.
TEST_F(FalhasPosto, LinhaPresaDaAMensagemDeBloqueioNoFimDaEspera)
{
    EXPECT_EQ(valor(*db, anosNoServidor() ? "SHOW lock_timeout" : "PRAGMA busy_timeout"),
              anosNoServidor() ? "5s" : "5000");
    constexpr qint64 Espera = 2000;
    const LimitesEnsaio curta({.bloqueio = Espera});
    std::unique_ptr<WBANCO> w(WBANCO::abre());
    ASSERT_NE(w, nullptr);
    w->alterar->click();
    ASSERT_EQ(w->estado(), Estado::Alteracao);
    campo(*w, "l_descricao")->setText("escrita aqui");

    auto outro = std::make_unique<Ligacao>(caminhoBase());
    auto presa = std::make_unique<Transacao>(outro->db());
    Sql::executa(outro->db(), "UPDATE bancos SET OBSERVA1 = 'preso' WHERE CODIGO = 'B1'");

    RespostasDialogo respostas;
    qint64 ateACaixa = -1;
    QElapsedTimer relogio;
    respostas.responde([&](QDialog&) {
        ateACaixa = relogio.elapsed();
        return 0;
    });
    relogio.start();
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{TextoBloqueado});
    EXPECT_GE(ateACaixa, Espera - 100);
    EXPECT_LT(ateACaixa, 2 * Espera);
    EXPECT_EQ(w->estado(), Estado::Alteracao);
    EXPECT_EQ(campo(*w, "l_descricao")->text(), "escrita aqui");
    EXPECT_EQ(valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'"), "inicial");
    EXPECT_EQ(valor(*db, "SELECT count(*) FROM History"), "0");

    // Let go without a change: the same save goes through.
    presa.reset();
    w->registar->click();
    EXPECT_EQ(respostas.vistos(), 1) << respostas.textos().join(" / ").toStdString();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    EXPECT_EQ(valor(*db, "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'B1'"), "escrita aqui");
}

// What a server of the tests' own undergoes: a restart, its disk full. One
// cluster for the process (ServidorPrivado::doProcesso); each case a year of
// its own on it.
class FalhasServidor : public BaseServidorProprio {
protected:
    void SetUp() override
    {
        BaseServidorProprio::SetUp();
        if (anosNoServidor() && !HasFatalFailure())
            entraNoAno(pasta(), local);
    }
    // A connection of the administrator's, as another program would hold it.
    std::unique_ptr<Ligacao> administrador() { return std::make_unique<Ligacao>(servidor->comoAdministrador(local)); }

};

// The server restarted as soon as a session of the year sleeps in the bank
// table's trigger `espera` (which only the session's end ends), on a thread
// of its own while the save waits there. Should no session come to sleep
// (the save ended without, or a bound for a failure only passed), the server
// is not restarted.
class ReinicioNaGravacao {
public:
    ReinicioNaGravacao(ServidorPrivado& servidor, const QString& administrador)
    {
        {
            Ligacao dono(administrador);
            Sql::executa(dono.db(), "CREATE FUNCTION publ.espera() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN PERFORM pg_sleep(120); RAISE EXCEPTION 'sem reinício'; END $$");
            Sql::executa(dono.db(), "CREATE TRIGGER espera BEFORE INSERT ON publ.bancos "
                                    "FOR EACH ROW EXECUTE FUNCTION publ.espera()");
        }
        fio_ = std::thread([this, &servidor, administrador] {
            try {
                Ligacao dono(administrador);
                const QDeadlineTimer limite(120000);
                while (!Sql::existe(dono.db(), "SELECT 1 FROM pg_stat_activity WHERE datname = current_database() "
                                               "AND pid <> pg_backend_pid() AND wait_event = 'PgSleep'")) {
                    if (acabou_ || limite.hasExpired()) {
                        erro_ = QStringLiteral("nenhuma sessão chegou ao gatilho");
                        return;
                    }
                    QThread::msleep(10);
                }
                if (!servidor.reinicia())
                    erro_ = servidor.erro();
            } catch (const ErroBD& e) {
                erro_ = e.detalhe();
            }
        });
    }
    ~ReinicioNaGravacao() { fim(); }
    ReinicioNaGravacao(const ReinicioNaGravacao&) = delete;
    ReinicioNaGravacao& operator=(const ReinicioNaGravacao&) = delete;

    // Once the save ended: why the server was not restarted, empty when it
    // was (and is up again).
    QString fim()
    {
        acabou_ = true;
        if (fio_.joinable())
            fio_.join();
        return erro_;
    }

private:
    std::atomic<bool> acabou_{false};
    QString erro_;
    std::thread fio_;
};

#define SO_SERVIDOR_PROPRIO SO_SERVIDOR("o caso reinicia ou enche um servidor de ensaio só seu")

// Restarted while a write is open: the write fails with the connection
// message and leaves nothing; the same connection's next action opens the
// session again, statements it had prepared before included. A restart
// while the connection sits idle costs the user nothing.
TEST_F(FalhasServidor, ReinicioNaEscritaDaMensagemEAAccaoSeguinteReliga)
{
    SO_SERVIDOR_PROPRIO;
    Ligacao posto(local);
    QSqlDatabase& d = posto.db();
    const QString insere = QStringLiteral("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, ?)");
    const QString historico = QStringLiteral("INSERT INTO History (utilizador, Observa, Accao) VALUES ('03', ?, 'Criação')");
    Sql::executa(d, insere, {"A0", "antes"});
    {
        Transacao t(d);
        Sql::executa(d, insere, {"R1", "meio escrito"});
        ASSERT_TRUE(servidor->reinicia()) << servidor->erro().toStdString();
        try {
            Sql::executa(d, historico, {"R1"});
            t.commit();
            ADD_FAILURE() << "gravou numa sessão perdida";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.numero(), ErroBD::SemLigacaoServidor) << e.detalhe().toStdString();
            EXPECT_EQ(e.detalhe(), TextoNadaGravado);
        }
    }
    // The next write, on the same connection.
    {
        Transacao t(d);
        Sql::executa(d, insere, {"R1", "gravado"});
        Sql::executa(d, historico, {"R1"});
        t.commit();
    }
    // Idle through a restart: a read and a write outside a transaction.
    ASSERT_TRUE(servidor->reinicia()) << servidor->erro().toStdString();
    EXPECT_EQ(valor(d, "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {"R1"}), "gravado");
    ASSERT_TRUE(servidor->reinicia()) << servidor->erro().toStdString();
    Sql::executa(d, insere, {"R2", "sozinho"});

    auto outro = administrador();
    EXPECT_EQ(valor(outro->db(), "SELECT count(*) FROM History"), "1");
    EXPECT_EQ(valor(outro->db(), "SELECT count(*) FROM bancos"), "3");
    EXPECT_EQ(valor(outro->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'R1'"), "gravado");
}

// What a bank window shows and holds after a save cut at one of its steps.
// The window on the year at `morada`; `codigo` and `descricao` typed in a
// new row, or `descricao` in the change of the row `codigo`.
class JanelaBancos {
public:
    JanelaBancos(const QString& pasta, const QString& morada, const QString& codigo, const QString& descricao,
                 bool novo = true)
    {
        entraNoAno(pasta, morada);
        w.reset(WBANCO::abre());
        if (!w)
            return;
        if (novo) {
            w->novo->click();
            campo(*w, "l_codigo")->setText(codigo);
        } else {
            for (int i = 0; i < w->linhas(); ++i)
                if (w->DBGrid1->model()->index(i, 0).data().toString() == codigo)
                    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(i, 0));
            w->alterar->click();
        }
        campo(*w, "l_descricao")->setText(descricao);
    }
    // The state and the fields; in browse, the grid's current row's code.
    QString mostra() const
    {
        const QString campos = campo(*w, "l_codigo")->text() + " / " + campo(*w, "l_descricao")->text();
        switch (w->estado()) {
        case Estado::Novo:
            return "novo " + campos;
        case Estado::Alteracao:
            return "alteração " + campos;
        case Estado::Consulta:
            break;
        }
        return QStringLiteral("consulta %1 [%2]")
            .arg(campos, w->DBGrid1->model()->index(w->linhaActual(), 0).data().toString());
    }
    std::unique_ptr<WBANCO> w;
};

const QString TextoSemLigacao = QStringLiteral("Não foi possível ligar ao servidor da base de dados.");

// Each step of a save from a window cut by the server's end, in the save's
// order: before its COMMIT, with its COMMIT, after it. Whatever the program
// reaches afterwards, the window says what became of the save and keeps what
// was typed (not saved, or may have been) or shows it saved.

// Restarted while the save's row is on its way (its trigger sleeps there
// until the session ends): nothing written, said, and the window open with
// what was typed; the next save goes through.
TEST_F(FalhasServidor, JanelaCortadaPeloReinicioAntesDoCommitGuardaOEscrito)
{
    SO_SERVIDOR_PROPRIO;
    JanelaBancos j(pasta(), local, "R1", "Banco do reinício");
    ASSERT_NE(j.w, nullptr);
    RespostasDialogo respostas;
    {
        ReinicioNaGravacao reinicio(*servidor, servidor->comoAdministrador(local));
        j.w->registar->click();
        const QString semReinicio = reinicio.fim();
        ASSERT_TRUE(semReinicio.isEmpty()) << semReinicio.toStdString();
    }
    EXPECT_EQ(respostas.textos(), QStringList{TextoNadaGravado});
    EXPECT_EQ(j.mostra(), "novo R1 / Banco do reinício");
    {
        auto adm = administrador();
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM bancos"), "0");
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), "0");
        Sql::executa(adm->db(), "DROP TRIGGER espera ON publ.bancos");
    }

    j.w->registar->click();
    EXPECT_EQ(respostas.vistos(), 1) << respostas.textos().join(" / ").toStdString();
    EXPECT_EQ(j.mostra(), "consulta R1 / Banco do reinício [R1]");
    auto adm = administrador();
    EXPECT_EQ(valor(adm->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'R1'"), "Banco do reinício");
    EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), "1");
}

// The COMMIT cut on its way (it never reached the server), the server out of
// reach until the program's wait for its answer has run out or back within
// it: may have been made, or not made; either way the window keeps what was
// typed, a save while the server is still out of reach too, and saves it
// once it is back.
TEST_F(FalhasServidor, JanelaSemServidorAteDepoisDaEsperaGuardaOEscrito)
{
    SO_SERVIDOR_PROPRIO;
    const struct {
        const char* nome;
        int espera; // the program's wait for the answer, ms
        bool deVolta;
        QString texto;
    } casos[] = {{"de volta durante a espera", 60000, true, TextoNadaGravado},
                 {"de volta só depois da espera", 3000, false, Dialecto::textoGravacaoIncerta()}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = QStringLiteral("R%1").arg(++n);
        const auto proxy = proxyPara(local);
        JanelaBancos j(pasta(), atravesDe(*proxy, local), codigo, "Banco do reinício");
        ASSERT_NE(j.w, nullptr);
        const QString escrito = QStringLiteral("novo %1 / Banco do reinício").arg(codigo);
        const EsperasCurtas esperas(EsperasCurtas::Mantem, c.espera);
        proxy->recusaDepoisDoCorte(true);
        proxy->arma(ProxyCorte::Corte::AntesDoCommit);
        // Back as the program first asks.
        const EscutaPontos pontos([&](const char* ponto) {
            if (c.deVolta && qstrcmp(ponto, "transacao.desfecho") == 0)
                proxy->recusaDepoisDoCorte(false);
        });
        RespostasDialogo respostas;
        j.w->registar->click();
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(respostas.textos(), QStringList{c.texto});
        EXPECT_EQ(j.mostra(), escrito);
        auto adm = administrador();
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM bancos WHERE CODIGO = ?", {codigo}), "0");
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), QString::number(n - 1));

        if (!c.deVolta) {
            j.w->registar->click();
            EXPECT_EQ(respostas.textos().mid(1),
                      QStringList{TextoSemLigacao + "\nNada foi gravado: pode gravar de novo."});
            EXPECT_EQ(j.mostra(), escrito);
            proxy->recusaDepoisDoCorte(false);
        }
        const int vistos = respostas.vistos();
        j.w->registar->click();
        EXPECT_EQ(respostas.vistos(), vistos) << respostas.textos().join(" / ").toStdString();
        // The table's first row current, as after any save.
        EXPECT_EQ(j.mostra(), "consulta R1 / Banco do reinício [R1]");
        EXPECT_EQ(valor(adm->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {codigo}), "Banco do reinício");
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), QString::number(n));
    }
}

// Cut once the COMMIT's answer came, as the window reads the table again:
// saved, and shown so whether the server is back at once or out of reach,
// in a new row and a change; out of reach, the clerk is told that it was
// saved, and the row shown is the one the next change loads.
TEST_F(FalhasServidor, JanelaCortadaDepoisDoCommitMostraOGravado)
{
    SO_SERVIDOR_PROPRIO;
    // After the rows saved here: a save read again shows the table's first row.
    Sql::executa(administrador()->db(), "INSERT INTO publ.bancos (CODIGO, DESCRICAO) VALUES ('Z1', 'antes')");
    const struct {
        const char* nome;
        const char* codigo;
        bool novo;
        bool recusa;
    } casos[] = {{"novo, o servidor de volta", "R1", true, false},
                 {"novo, o servidor fora de alcance", "R2", true, true},
                 {"alterado, o servidor fora de alcance", "Z1", false, true}};
    int historicos = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = QLatin1String(c.codigo);
        const QString descricao = QStringLiteral("Banco %1").arg(codigo);
        const auto proxy = proxyPara(local);
        JanelaBancos j(pasta(), atravesDe(*proxy, local), codigo, descricao, c.novo);
        ASSERT_NE(j.w, nullptr);
        proxy->recusaDepoisDoCorte(c.recusa);
        proxy->arma(ProxyCorte::Corte::DepoisDaConfirmacao);
        RespostasDialogo respostas;
        j.w->registar->click();
        EXPECT_TRUE(proxy->cortou());
        EXPECT_EQ(respostas.textos(),
                  c.recusa ? QStringList{"O registo foi gravado, mas não foi possível ler a tabela de novo:\n"
                                         + TextoSemLigacao}
                           : QStringList());
        EXPECT_EQ(j.mostra(), QStringLiteral("consulta %1 / %2 [%1]").arg(codigo, descricao));
        auto adm = administrador();
        EXPECT_EQ(valor(adm->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {codigo}), descricao);
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), QString::number(++historicos));

        proxy->recusaDepoisDoCorte(false);
        j.w->alterar->click();
        ASSERT_EQ(j.mostra(), QStringLiteral("alteração %1 / %2").arg(codigo, descricao));
        campo(*j.w, "l_descricao")->setText(descricao + " depois");
        j.w->registar->click();
        EXPECT_EQ(respostas.vistos(), c.recusa ? 1 : 0) << respostas.textos().join(" / ").toStdString();
        EXPECT_EQ(valor(adm->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {codigo}), descricao + " depois");
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), QString::number(++historicos));
    }
}

// The server restarted under a station that sits in a supplier window's
// new row, on the connection another window let go (kept for it) and with
// the station's shared one read on: the first save after the restart saves,
// and so does a save begun in a pipeline (a document's, a requisition's, a
// sheet line's) on the connection kept when the window went. Straight to
// the server, and through a relay that keeps the station's side of each
// line up after the server has gone: there the session's end reaches the
// station as the server's last message with no close after it. Nothing is
// sent on such a line any more, neither a save, which would wait for an
// answer that never comes, nor what the session's end sends on its way out
// (the goodbye, a statement's deallocation): the line is shut with it.
TEST_F(FalhasServidor, PrimeiraGravacaoDepoisDoReinicioGrava)
{
    SO_SERVIDOR_PROPRIO;
    {
        auto adm = administrador();
        for (const char* tabela : {"bancos", "familias", "situacoes", "centrocusto", "cambios", "tabpostal"})
            Sql::executa(adm->db(), QStringLiteral("INSERT INTO publ.%1 (CODIGO, DESCRICAO) VALUES ('X', 'X')")
                                        .arg(QLatin1String(tabela)));
    }
    const auto proxy = proxyPara(local);
    proxy->mantemLinhaSemServidor(true);
    const struct {
        const char* nome;
        QString local;
    } caminhos[] = {{"directo", local}, {"por um relay", atravesDe(*proxy, local)}};
    int gravados = 0;
    for (const auto& caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        entraNoAno(pasta(), caminho.local);
        Sql::valor(LigacaoLeitura::db(), "SELECT count(*) FROM fornecedor");
        delete WFORNECEDOR::abre();
        std::unique_ptr<WFORNECEDOR> w(WFORNECEDOR::abre());
        ASSERT_NE(w, nullptr);
        w->novo->click();
        const QString codigo = campo(*w, "l_codigo")->text();
        campo(*w, "l_nome")->setText("Fornecedor do reinício");
        campo(*w, "l_codpost")->setText("X");
        for (const char* nome : {"l_banco", "l_familia", "l_situacao", "l_ccusto", "l_cambio"}) {
            auto* lista = w->findChild<QComboBox*>(QLatin1String(nome));
            ASSERT_NE(lista, nullptr) << nome;
            lista->setCurrentIndex(lista->findData("X"));
        }
        ASSERT_TRUE(servidor->reinicia()) << servidor->erro().toStdString();

        RespostasDialogo respostas;
        proxy->zeraContagem();
        w->registar->click();
        EXPECT_EQ(proxy->contagem().semServidor, 0);
        EXPECT_EQ(respostas.vistos(), 0) << respostas.textos().join(" / ").toStdString();
        EXPECT_EQ(w->estado(), Estado::Consulta);
        w.reset();

        ASSERT_TRUE(servidor->reinicia()) << servidor->erro().toStdString();
        const QString banco = QStringLiteral("R%1").arg(gravados);
        proxy->zeraContagem();
        try {
            const auto janela = Ligacao::daJanela(caminho.local);
            Transacao t(janela->db(), Transacao::Inicio::Junto);
            LeiturasJuntas guarda(janela->db(), t);
            guarda.junta("SELECT 1 FROM bancos WHERE CODIGO = ?", {banco}, [](const InstrucaoDirecta&) {});
            guarda.corre();
            LeiturasJuntas escrita(janela->db(), t);
            RegistaHistory(escrita, "Banco " + banco, "C", ValoresSessao::actuais());
            escrita.junta("INSERT INTO bancos (CODIGO, DESCRICAO) VALUES (?, 'Banco do reinício')", {banco});
            escrita.correEConfirma();
        } catch (const ErroBD& e) {
            ADD_FAILURE() << e.detalhe().toStdString();
        }
        EXPECT_EQ(proxy->contagem().semServidor, 0);
        LigacaoLeitura::fecha();

        auto adm = administrador();
        EXPECT_EQ(valor(adm->db(), "SELECT NOME FROM fornecedor WHERE CODIGO = ?", {codigo}), "Fornecedor do reinício");
        EXPECT_EQ(valor(adm->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = ?", {banco}), "Banco do reinício");
        gravados += 2;
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), QString::number(gravados));
    }
}

// The server's disk full under the table a save writes: the disk-full
// message, nothing written (the audit row neither), what was typed kept;
// with room again, the same save goes through.
TEST_F(FalhasServidor, DiscoCheioNaGravacaoDaSuaMensagemENadaFicaAMeio)
{
    SO_SERVIDOR_PROPRIO;
    const QString disco = servidor->discoPequeno(512);
    if (disco.isEmpty())
        GTEST_SKIP() << "Não foi possível montar um disco pequeno para o servidor (é preciso correr como root): "
                     << servidor->erro().toStdString();
    {
        auto adm = administrador();
        Sql::executa(adm->db(), QStringLiteral("CREATE TABLESPACE pequeno LOCATION '%1'").arg(disco));
        Sql::executa(adm->db(), "ALTER TABLE publ.bancos SET TABLESPACE pequeno");
    }
    // Filled to the last byte.
    QFile enche(QDir(disco).filePath("enche"));
    ASSERT_TRUE(enche.open(QIODevice::WriteOnly));
    const QByteArray bloco(4096, 'x');
    while (enche.write(bloco) == bloco.size() && enche.flush()) {
    }
    enche.close();

    std::unique_ptr<WBANCO> w(WBANCO::abre());
    ASSERT_NE(w, nullptr);
    w->novo->click();
    campo(*w, "l_codigo")->setText("D1");
    campo(*w, "l_descricao")->setText("Banco do disco");
    RespostasDialogo respostas;
    w->registar->click();
    EXPECT_EQ(respostas.textos(), QStringList{"Disco Cheio \nTente Limpar alguns ficheiros !"});
    EXPECT_EQ(w->estado(), Estado::Novo);
    EXPECT_EQ(campo(*w, "l_descricao")->text(), "Banco do disco");
    {
        auto adm = administrador();
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM bancos"), "0");
        EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), "0");
    }

    ASSERT_TRUE(QFile::remove(enche.fileName()));
    w->registar->click();
    EXPECT_EQ(respostas.vistos(), 1) << respostas.textos().join(" / ").toStdString();
    EXPECT_EQ(w->estado(), Estado::Consulta);
    auto adm = administrador();
    EXPECT_EQ(valor(adm->db(), "SELECT DESCRICAO FROM bancos WHERE CODIGO = 'D1'"), "Banco do disco");
    EXPECT_EQ(valor(adm->db(), "SELECT count(*) FROM History"), "1");
}

} // namespace
