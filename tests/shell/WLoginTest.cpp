/*
 * Exercises the sign-on window from the saved settings to the main window and back through Log
 * Off, with the year in a file or on the test server. The fixture stores one user and points the
 * settings at its own database; tests then bend those settings before calling IniciaSessao or
 * carrega. Dialog answers are queued beforehand and used up in order. Windows here are deleted
 * late, so apagaAdiados must run before a test checks that one is gone.
 */
#include "BaseTeste.h"
#include "EscutaLigacoes.h"
#include "LocalEnsaio.h"
#include "RespostasDialogo.h"
#include "ServidorEnsaio.h"

#include "shell/AreaFundo.h"
#include "core/Definicoes.h"
#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "core/MenuPrincipal.h"
#include "core/Password.h"
#include "core/Sql.h"
#include "shell/Janelas.h"
#include "shell/Sessao.h"
#include "shell/WLogin.h"
#include "shell/WOrvandel.h"
#include "shell/frmLocalDB.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

void limpaJanelas()
{
    // The windows are collected first and held by QPointer, because deleting one may destroy
    // another in the list. The pointer is then null, and deleting null does nothing.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<WLogin*>(w) || qobject_cast<WOrvandel*>(w))
            janelas << w;
    }
    for (const QPointer<QWidget>& w : janelas)
        delete w.data();
}

QList<WLogin*> loginsVisiveis()
{
    QList<WLogin*> lista;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A closed window stays among the top-level widgets until its deferred deletion runs, so
        // visibility decides which sign-ons count.
        if (auto* l = qobject_cast<WLogin*>(w); l && l->isVisible())
            lista << l;
    }
    return lista;
}

void apagaAdiados()
{
    // processEvents alone does not carry out deferred deletions when no event loop is running, so
    // they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The test server reached over TCP, where it asks a password (its socket
// does not), with none typed yet, as the workstations sign on to it.
Servidor servidorTcp()
{
    Servidor s = postoEnsaio();
    s.host = "127.0.0.1";
    s.palavraPasse.clear();
    return s;
}

// Answers the server's password question with a text.
std::function<int(QDialog&)> digita(const QString& palavraPasse)
{
    // The text is captured by value because the handler runs long after digita has returned.
    return [palavraPasse](QDialog& d) {
        static_cast<QInputDialog&>(d).setTextValue(palavraPasse);
        return int(QDialog::Accepted);
    };
}

} // namespace

class Login : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        QSqlDatabase& db = criaBaseAno(2026);
        MenuAcessos::Caixas todas{};
        todas.fill(true);
        todas[5] = false; // "&Utilitários" alone refused
        Sql::executa(db, "INSERT INTO utilizadores (Codigo, Nome, Password, acessos, BasePlano, activabase) "
                         "VALUES ('01', 'SUPERVISOR', ?, ?, '01.02', '1')",
                     {CodificaPassword("chave"), MenuAcessos::texto(todas)});
        // WLogin finds its database through the settings, so they must point at this test's year
        // before any sign-on is tried.
        guardaLocal(caminhoBase(), pasta());
        // No password file of this machine's user serves the tests.
        qputenv("PGPASSFILE", QDir(pasta()).filePath("pgpass").toLocal8Bit());
        for (const char* chave : {"T0102", "E01"})
            RegistaJanela(chave, [] { return new QWidget; });
    }
    void TearDown() override
    {
        // Windows go first, while the registry and the database are still there. The base class
        // tears down last.
        limpaJanelas();
        Janelas::limpa();
        apagaAdiados();
        if (servidorEnsaio())
            LocalAno::guardaPalavraPasse(servidorTcp(), {});
        qunsetenv("PGPASSFILE");
        BaseTeste::TearDown();
    }

    // The sign-on's year, where it lives, as the windows show it.
    QString anoEOnde() const
    {
        return LocalAno::eServidor(caminhoBase()) ? "Ano 2026 · servidor " + servidorEnsaio()->host
                                                  : QString("Ano 2026 · publ2026.db");
    }
    // The settings point at this test's year on the test server over TCP.
    QString guardaServidorTcp(const QString& baseDados = {}, int porta = 0)
    {
        QString base;
        LocalAno::servidor(caminhoBase(), &base);
        Servidor s = servidorTcp();
        if (porta)
            s.porta = porta;
        LocalGuardado::gravaServidor(s, baseDados.isEmpty() ? base : baseDados);
        return base;
    }
};

TEST_F(Login, CodigoVazioEOFornecedorComTodosOsMenus)
{
    RespostasDialogo respostas;
    ASSERT_TRUE(WLogin::IniciaSessao());
    ASSERT_EQ(loginsVisiveis().size(), 1);
    // The window deletes itself after a successful sign-on, so a plain pointer would dangle by the
    // check below.
    QPointer<WLogin> w = loginsVisiveis().first();
    EXPECT_EQ(w->windowTitle(), "Vadoririrerod Adedire  - versão 1.0.0");
    EXPECT_EQ(AnoAberto, "2026");
    // On the server the global holds the full location; for a file it holds the name without the
    // folder.
    EXPECT_EQ(BaseDados, LocalAno::eServidor(caminhoBase()) ? caminhoBase() : QString("publ2026.db"));
    EXPECT_EQ(w->lblLocal->text(), anoEOnde());
    EXPECT_EQ(ConfTitulo, "Ainda não definido. Definir nas configurações");

    // Return on an empty code stands for code 00 and fills in the vendor's name without a row in
    // the database.
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Text1->text(), "00");
    EXPECT_EQ(w->txtUserName->text(), "NALVO");
    QTest::keyClicks(w->txtPassword, "quelbiarventa");
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(respostas.textos().isEmpty()) << respostas.textos().join('|').toStdString();
    apagaAdiados();
    EXPECT_TRUE(w.isNull()); // closed and gone

    WOrvandel* principal = WOrvandel::instancia();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(CodUtilizador, "00");
    EXPECT_EQ(NomeUtilizador, "NALVO");
    // Includes slot 6, which the stored user is refused: the vendor is not held to any rights
    // string.
    for (int k = 1; k <= MenuAcessos::Slots; ++k)
        EXPECT_TRUE(principal->accao(MenuAcessos::slot(k).menu)->isEnabled()) << k;
    EXPECT_EQ(principal->StatusBar1[0]->text(), anoEOnde());
    EXPECT_EQ(principal->StatusBar1[3]->text(), "00 - NALVO");

    // Log Off closes every child window and shows a new sign-on.
    principal->escolhe("T0102");
    principal->escolhe("E01");
    ASSERT_EQ(principal->mdiArea->subWindowList().size(), 2);
    QPointer<QMdiSubWindow> filho = principal->mdiArea->subWindowList().first();
    principal->escolhe(MenuPrincipal::Sair);
    apagaAdiados();
    EXPECT_TRUE(filho.isNull());
    EXPECT_EQ(WOrvandel::instancia(), nullptr);
    EXPECT_EQ(loginsVisiveis().size(), 1);
}

// Log Off while the year's server is out of reach: the main window and its
// child windows are gone before the sign-on tries the server, and no longer
// on the screen while it says why it could not reach it and offers the choice.
TEST_F(Login, SaidaComOServidorForaDeAlcanceFechaAJanelaPrincipal)
{
    // Opens the session directly, without the sign-on window, while the year can still be reached.
    entraComo("01", "SUPERVISOR");
    Sessao::entra(QString());
    QPointer<WOrvandel> principal = WOrvandel::instancia();
    ASSERT_NE(principal, nullptr);
    principal->escolhe("T0102");
    principal->escolhe("E01");
    ASSERT_EQ(principal->mdiArea->subWindowList().size(), 2);
    QList<QPointer<QMdiSubWindow>> filhos;
    for (QMdiSubWindow* s : principal->mdiArea->subWindowList())
        filhos << s;
    // Changed only now, with the main window and both children open, so that the sign-on started
    // by Log Off is the first to meet the dead port.
    LocalGuardado::gravaServidor({QStringLiteral("127.0.0.1"), 1, QStringLiteral("publ"), {}, QStringLiteral("disable")},
                                 QStringLiteral("publ2026"));

    QStringList aVista; // what stood on the screen while the sign-on spoke
    // Runs inside each dialog, at the moment the user would see it. A window may be deleted
    // already or merely hidden by then, so the pointer is tested before its visibility, and both
    // count as gone.
    const auto olha = [&](QDialog&) {
        if (principal && principal->isVisible())
            aVista << "janela principal";
        for (const QPointer<QMdiSubWindow>& f : filhos)
            if (f && f->isVisible())
                aVista << f->windowTitle();
        return 0;
    };
    RespostasDialogo respostas;
    respostas.responde(olha);
    // The comma runs the same look for its effect on aVista and then returns Rejected as the
    // answer.
    respostas.responde([&](QDialog& d) { return olha(d), int(QDialog::Rejected); }); // the chooser, left
    principal->escolhe(MenuPrincipal::Sair);
    apagaAdiados();
    // value(0) gives an empty string if no dialog appeared, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(respostas.textos().value(0),
              "Não foi possível ligar ao servidor da base de dados.\n(servidor 127.0.0.1, porta 1)");
    EXPECT_EQ(respostas.titulos().mid(1), QStringList{"Localização das Bases de Dados"});
    EXPECT_EQ(aVista, QStringList());
    EXPECT_TRUE(principal.isNull());
    EXPECT_EQ(WOrvandel::instancia(), nullptr);
    // Leaving the chooser does not end the program here: one sign-on window remains, even without
    // a reachable year.
    EXPECT_EQ(loginsVisiveis().size(), 1);
}

TEST_F(Login, UtilizadorComDireitosCodigoErradoEPasswordErrada)
{
    RespostasDialogo respostas;
    ASSERT_TRUE(WLogin::IniciaSessao());
    WLogin* w = loginsVisiveis().first();

    QTest::keyClicks(w->Text1, "7");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Text1->text(), "07");
    // The single digit is padded to "07" before the search, which then finds no such user.
    EXPECT_EQ(respostas.textos(), QStringList{"Codigo de Utilizador inexistente !"});
    // The vendor password typed in vain: a code not found stays refused.
    w->txtPassword->setText(w->Password);
    w->confirma();
    EXPECT_EQ(WOrvandel::instancia(), nullptr);

    // Blanks are trimmed before padding, so " 1 " becomes "01".
    w->Text1->setText(" 1 ");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Text1->text(), "01");
    EXPECT_EQ(w->txtUserName->text(), "SUPERVISOR");
    // These values come with the user's row as soon as the code is found, before any password is
    // checked.
    EXPECT_EQ(BasePlanoUtilizador, "01.02");
    EXPECT_EQ(ActivaBaseUtilizador, "1");

    // Differs from the stored password only in its capital, so the comparison has to respect case.
    w->txtPassword->setText("Chave");
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    EXPECT_EQ(respostas.textos().last(), "PassWord Inválida");
    EXPECT_EQ(respostas.titulos().last(), "Login");
    EXPECT_EQ(WOrvandel::instancia(), nullptr);

    w->txtPassword->setText("chave");
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    WOrvandel* principal = WOrvandel::instancia();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(CodUtilizador, "01");
    // Box 5, refused in SetUp, is slot 6, since slots count from 1.
    for (int k = 1; k <= MenuAcessos::Slots; ++k)
        EXPECT_EQ(principal->accao(MenuAcessos::slot(k).menu)->isEnabled(), k != 6) << k;
    EXPECT_TRUE(principal->accao(MenuPrincipal::Sair)->isEnabled());
}

TEST_F(Login, BaseDadosComNomeSemAnoNaoAbre)
{
    RespostasDialogo respostas;
    if (LocalAno::eServidor(caminhoBase())) {
        guardaServidorTcp("publXXXX");
    } else {
        // A copy of a working database, so only the lack of a year in its name can be the reason
        // for refusing it.
        QFile::copy(caminhoBase(), QDir(pasta()).filePath("publXXXX.db"));
        Definicoes::gravar("Config", "Filename", QDir(pasta()).filePath("publXXXX.db"));
    }
    // Emptied beforehand, so that finding it empty after carrega() shows that the refused database
    // was not taken over.
    BaseDados.clear();
    WLogin w;
    ASSERT_TRUE(w.carrega());
    EXPECT_EQ(respostas.textos(), QStringList{"A base de dados não tem o nome correcto!"});
    EXPECT_TRUE(BaseDados.isEmpty());
    // Without a database only the vendor user is known.
    w.Text1->setText("01");
    EXPECT_FALSE(w.procuraCodigo());
    w.Text1->setText("");
    EXPECT_TRUE(w.procuraCodigo());
}

TEST_F(Login, FicheiroEmFaltaPedeABaseDados)
{
    RespostasDialogo respostas;
    // The name carries a proper year but no such file was created, so this reaches the chooser
    // through absence and not through the name check.
    LocalGuardado::gravaFicheiro(pasta(), QDir(pasta()).filePath("publ1999.db"));
    respostas.responde(QDialog::Rejected);
    WLogin w;
    EXPECT_FALSE(w.carrega()); // "&Cancelar" ends the program
    EXPECT_EQ(respostas.titulos(), QStringList{"Localização das Bases de Dados"});
}

TEST_F(Login, ServidorPedeAPalavraPasseUmaVezEEsqueceAErrada)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Precisa do servidor de ensaio";
    // Going through TCP is what makes the server ask for a password at all.
    guardaServidorTcp();
    // Not yet typed, also when the run's years are reached over TCP too.
    LocalAno::guardaPalavraPasse(servidorTcp(), {});
    RespostasDialogo respostas;
    // Four dialogs are answered in this order: wrong password, refusal message, chooser accepted
    // unchanged, right password. The second question appears only because the refused password was
    // forgotten.
    respostas.responde(digita("errada"));
    respostas.responde(0);                 // the refusal
    respostas.responde(QDialog::Accepted); // the chooser again, left as it was
    respostas.responde(digita(postoEnsaio().palavraPasse));
    ASSERT_TRUE(WLogin::IniciaSessao());
    WLogin* w = loginsVisiveis().value(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(respostas.titulos().mid(0, 1), QStringList{"Palavra-passe do servidor"});
    EXPECT_EQ(respostas.textos().value(1), "O servidor 127.0.0.1 recusou o utilizador \"publ\" ou a palavra-passe.");
    EXPECT_EQ(respostas.titulos().mid(2), (QStringList{"Localização das Bases de Dados", "Palavra-passe do servidor"}));
    EXPECT_EQ(w->lblLocal->text(), "Ano 2026 · servidor 127.0.0.1");
    // What stays in memory is the password that worked, filed under the same server settings.
    EXPECT_EQ(LocalAno::palavraPasse(servidorTcp()), postoEnsaio().palavraPasse);

    // Kept in memory: the main window's connections are not asked it again.
    w->Text1->setText("01");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    QTest::keyClicks(w->txtPassword, "chave");
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    WOrvandel* principal = WOrvandel::instancia();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->StatusBar1[0]->text(), "Ano 2026 · servidor 127.0.0.1");
    EXPECT_NO_THROW(Ligacao outra(BaseDados));
    // Still the four dialogs of the sign-on: neither the main window nor the extra connection
    // asked again.
    EXPECT_EQ(respostas.vistos(), 4);
    // Never written in the settings.
    QFile ini(Definicoes::ficheiro());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(postoEnsaio().palavraPasse.toUtf8()));
}

TEST_F(Login, ServidorForaDeAlcanceOuSemOAnoDizPorqueEMostraAEscolha)
{
    if (!anosNoServidor())
        GTEST_SKIP() << "Precisa do servidor de ensaio";
    // The password file serves: no question.
    QFile pgpass(qEnvironmentVariable("PGPASSFILE"));
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    // The fields are host, port, database, user and password. The stars match any port and
    // database, so the entry also covers the unknown year and port 1 below.
    pgpass.write(QString("127.0.0.1:*:*:%1:%2\n").arg(postoEnsaio().utilizador, postoEnsaio().palavraPasse).toUtf8());
    pgpass.close();
    // On Unix, libpq ignores a password file that group or others can read, and the password
    // question would then come back.
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    // Each case spoils one thing. The first keeps the right port and names a year that is not
    // there; the second keeps the right database and uses a dead port.
    const struct {
        const char* base;
        int porta;
        const char* mensagem;
    } casos[] = {
        {"publ3998", 0, "O ano 3998 não existe no servidor 127.0.0.1 (base de dados publ3998)."},
        {"", 1, "Não foi possível ligar ao servidor da base de dados.\n(servidor 127.0.0.1, porta 1)"},
    };
    for (const auto& c : casos) {
        guardaServidorTcp(c.base, c.porta);
        // Created anew in each pass, so answers and texts of one case do not run into the next.
        RespostasDialogo respostas;
        respostas.responde(0);
        respostas.responde(QDialog::Rejected);
        WLogin w;
        // True although the chooser was left: an unreachable year keeps the sign-on going, unlike
        // the absent file, where leaving the chooser gives false.
        EXPECT_TRUE(w.carrega()) << c.mensagem;
        EXPECT_EQ(respostas.textos().value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(respostas.titulos().mid(1), QStringList{"Localização das Bases de Dados"}) << c.mensagem;
        // Without the year only the vendor user is known.
        w.Text1->setText("01");
        EXPECT_FALSE(w.procuraCodigo()) << c.mensagem;
    }
}

// A port or a TLS mode in the settings that is none: said at sign-on before
// anything connects (a listener where the default port would lead sees
// nothing), and the chooser shows the settings as they hold them. A mode in
// other capitals is the mode, and does connect.
TEST_F(Login, PortaOuModoTlsGuardadosQueNaoSaoNadaLigam)
{
    QTemporaryDir servidor;
    // libpq takes a host that begins with a slash as a folder of Unix sockets, and 5432 is its
    // default port. A bad port quietly replaced by the default would therefore arrive at this
    // listener.
    EscutaLigacoes escuta(servidor.path(), 5432);
    ASSERT_TRUE(escuta.escuta());
    Servidor s;
    s.host = servidor.path();
    s.utilizador = "ana";
    const auto guarda = [&](const char* porta, const char* tls) {
        // gravaServidor takes the port as a number, so it cannot store "abc". The raw texts are
        // written over its keys afterwards, and the reverse order would lose them.
        LocalGuardado::gravaServidor(s, "publ2026");
        Definicoes::gravar("Config", "ServidorPorta", porta);
        Definicoes::gravar("Config", "ServidorTls", tls);
    };
    const struct {
        const char* porta;
        const char* tls;
        const char* mensagem;
    } casos[] = {
        {"abc", "prefer", "Porta do servidor inválida: \"abc\". A porta é um número de 1 a 65535."},
        {"0", "prefer", "Porta do servidor inválida: \"0\". A porta é um número de 1 a 65535."},
        {"5432", "verify_full", "Modo de ligação segura (TLS) desconhecido: \"verify_full\". Indique um destes: "
                                "disable, allow, prefer, require, verify-ca, verify-full."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        guarda(c.porta, c.tls);
        RespostasDialogo respostas;
        respostas.responde(0);
        respostas.responde([&c](QDialog& d) {
            auto& escolha = static_cast<frmLocalDB&>(d);
            // The chooser must show the text as stored, such as "abc", and not a corrected value,
            // so the user can see what to change.
            EXPECT_EQ(escolha.txtPorta->text(), c.porta);
            EXPECT_EQ(escolha.cboTls->currentText(), c.tls);
            return int(QDialog::Rejected);
        });
        WLogin w;
        EXPECT_TRUE(w.carrega());
        EXPECT_EQ(respostas.textos().value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(respostas.titulos().mid(1), QStringList{"Localização das Bases de Dados"});
        // The listener serves all the cases and its count is not reset, so zero here covers the
        // earlier passes too.
        EXPECT_EQ(escuta.ligacoes(), 0);
    }

    // Valid apart from the capital letter. The mode is accepted, so the attempt gets as far as the
    // listener.
    guarda("5432", "Require");
    RespostasDialogo respostas;
    respostas.responde(0);
    respostas.responde(QDialog::Rejected);
    WLogin w;
    EXPECT_TRUE(w.carrega());
    EXPECT_TRUE(respostas.textos().value(0).startsWith("Não foi possível ligar ao servidor da base de dados."))
        << respostas.textos().value(0).toStdString();
    // The listener is no database server, so sign-on fails with the connection message, but the
    // single connection proves that the attempt was made.
    EXPECT_EQ(escuta.ligacoes(), 1);
}
