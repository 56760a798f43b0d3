/*
 * Drives the dialog that picks the year database, in a file or on a server, and checks what it
 * leaves in the settings. A test puts files and stored values in place, queues a function in
 * RespostasDialogo to work the controls, then calls ShowForm, during which that function runs.
 * What was chosen is read back through Definicoes or LocalGuardado, not from the widgets. Where
 * just the opening state or the folder navigation matters, the form is built without ShowForm.
 */
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "core/Definicoes.h"
#include "core/FicheiroAno.h"
#include "shell/LocalGuardado.h"
#include "shell/PrimeiroArranqueOuAvisa.h"
#include "shell/frmLocalDB.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <optional>

class LocalDB : public BaseTeste {};

TEST_F(LocalDB, SoListaBasesDoAnoEConfirmaComUmFicheiroEscolhido)
{
    QDir d(pasta());
    // Two of the six names are to be listed: four digits for the year and the .db ending, in any
    // capitals. The others fail by one thing each, such as the two-digit year of publ26.db or what
    // follows .db in publ2027.db.bak.
    for (const char* f : {"publ2025.db", "PUBL2026.DB", "publ26.db", "publ2026.mdb", "outro.db", "publ2027.db.bak"})
        QFile(d.filePath(f)).open(QIODevice::WriteOnly);
    d.mkdir("sub");
    Definicoes::gravar("Config", "PathMDB", "");

    RespostasDialogo respostas;
    respostas.responde([&](QDialog& dlg) {
        auto& f = static_cast<frmLocalDB&>(dlg);
        f.mostraPasta(pasta());
        QStringList nomes;
        for (int i = 0; i < f.File1->count(); ++i)
            nomes << f.File1->item(i)->text();
        EXPECT_EQ(nomes, (QStringList{"publ2025.db", "PUBL2026.DB"}));
        EXPECT_FALSE(f.cmdOK->isEnabled());
        // Row 1 is PUBL2026.DB; selecting it stands for the user's click.
        f.File1->setCurrentRow(1);
        EXPECT_TRUE(f.cmdOK->isEnabled());
        f.mostraPasta(d.filePath("sub"));
        EXPECT_FALSE(f.cmdOK->isEnabled()); // a new folder, no file chosen
        f.mostraPasta(pasta());
        // Chosen again, as the visit to "sub" dropped the earlier choice.
        f.File1->setCurrentRow(1);
        f.cmdOK->click();
        // The result is the one the click on cmdOK left, so the true expected of ShowForm comes
        // from the button and not from a fixed answer.
        return dlg.result();
    });
    frmLocalDB f;
    EXPECT_TRUE(f.ShowForm());
    // Stored paths may have the platform's separators, so they are brought to "/" before
    // comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(Definicoes::lerTexto("Config", "PathMDB")), QDir(pasta()).absolutePath());
    EXPECT_EQ(QDir::fromNativeSeparators(Definicoes::lerTexto("Config", "Filename")), d.absoluteFilePath("PUBL2026.DB"));
}

TEST_F(LocalDB, SemPastaGuardadaAbreNaPastaDeDadosPorOmissao)
{
    const QString omissao = FicheiroAno::pastaOmissao();
    ASSERT_TRUE(QDir().mkpath(omissao));
    QFile(QDir(omissao).filePath("publ2026.db")).open(QIODevice::WriteOnly);
    // A stored folder that is not on disk must count as none, which sends the form to the default
    // folder.
    Definicoes::gravar("Config", "PathMDB", "/pasta/que/nao/existe");
    frmLocalDB f;
    EXPECT_EQ(f.pasta(), QDir(omissao).absolutePath());
    EXPECT_EQ(QDir::fromNativeSeparators(f.txtPasta->text()), QDir(omissao).absolutePath());
    // The cast is unchecked: it holds while the tree shows a QFileSystemModel directly, and a
    // proxy model in between would break it.
    const auto* modelo = static_cast<const QFileSystemModel*>(f.Dir1->model());
    EXPECT_EQ(modelo->filePath(f.Dir1->currentIndex()), QDir(omissao).absolutePath());
    // Stops here on an empty list, since item(0) would then be null.
    ASSERT_EQ(f.File1->count(), 1);
    EXPECT_EQ(f.File1->item(0)->text(), "publ2026.db");
}

TEST_F(LocalDB, PastaEscondidaNaArvoreEEscrita)
{
    QDir d(pasta());
    // The leading dot is what hides a folder on Unix systems.
    ASSERT_TRUE(d.mkpath(".dados"));
    ASSERT_TRUE(d.mkpath("visivel"));
    const QString escondida = d.absoluteFilePath(".dados");
    QFile(QDir(escondida).filePath("publ2026.db")).open(QIODevice::WriteOnly);
    Definicoes::gravar("Config", "PathMDB", pasta());
    frmLocalDB f;
    auto* modelo = static_cast<QFileSystemModel*>(f.Dir1->model());

    // The tree lists the folder's subfolders, the hidden one among them.
    const QModelIndex pai = modelo->index(QDir(pasta()).absolutePath());
    ASSERT_TRUE(pai.isValid());
    // QFileSystemModel reads folders in another thread: this asks for the rows, which arrive
    // later, while the wait below runs the event loop.
    modelo->fetchMore(pai);
    // Counts the rows afresh at each call, so the wait sees those that have arrived since.
    auto filhos = [&] {
        QStringList r;
        for (int i = 0; i < modelo->rowCount(pai); ++i)
            r << modelo->index(i, 0, pai).data().toString();
        return r;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return filhos().contains("visivel"); }, 5000));
    EXPECT_TRUE(filhos().contains(".dados"));

    // Typed in the folder field, it is shown with its year files.
    f.txtPasta->setText(QDir::toNativeSeparators(escondida));
    // setText alone does not tell the form that typing has ended; the Return key does.
    QTest::keyClick(f.txtPasta, Qt::Key_Return);
    EXPECT_EQ(f.pasta(), escondida);
    EXPECT_EQ(modelo->filePath(f.Dir1->currentIndex()), escondida);
    ASSERT_EQ(f.File1->count(), 1);

    // A folder that does not exist leaves the one shown.
    f.txtPasta->setText("/pasta/que/nao/existe");
    QTest::keyClick(f.txtPasta, Qt::Key_Return);
    EXPECT_EQ(f.pasta(), escondida);
    EXPECT_EQ(QDir::fromNativeSeparators(f.txtPasta->text()), escondida);
}

TEST_F(LocalDB, DefinicoesQueNaoSePodemGravarSaoDitas)
{
    QDir d(pasta());
    QFile(d.filePath("publ2026.db")).open(QIODevice::WriteOnly);
    // Stored before the settings file is moved away, since no write can succeed after that.
    Definicoes::gravar("Config", "PathMDB", pasta());
    const QString ini = Definicoes::ficheiro();
    ASSERT_TRUE(QFile::rename(ini, ini + ".guardado"));
    ASSERT_TRUE(QDir().mkdir(ini)); // refuses the write whatever the user's rights

    RespostasDialogo respostas;
    respostas.responde([](QDialog& dlg) {
        auto& f = static_cast<frmLocalDB&>(dlg);
        f.File1->setCurrentRow(0);
        f.cmdOK->click();
        return dlg.result();
    });
    frmLocalDB f;
    // OK was clicked on a valid file, yet a choice that could not be stored is not reported as
    // made.
    EXPECT_FALSE(f.ShowForm());
    // The two are the form itself and then its message, which is why the message is at index 1.
    ASSERT_EQ(respostas.vistos(), 2);
    EXPECT_TRUE(respostas.textos()[1].startsWith("Não foi possível gravar as definições do programa em "));

    // The folder goes first: QFile::rename does not overwrite, so the settings could not return to
    // a name still taken.
    ASSERT_TRUE(QDir().rmdir(ini));
    ASSERT_TRUE(QFile::rename(ini + ".guardado", ini));
}

TEST_F(LocalDB, ServidorGuardaOAnoEOServidorSemPalavraPasseEVoltaAoFicheiro)
{
    QDir d(pasta());
    QFile(d.filePath("publ2025.db")).open(QIODevice::WriteOnly);
    // With a file stored, the form opens on the file option and can take 2025 from the name
    // publ2025.db.
    LocalGuardado::gravaFicheiro(pasta(), d.filePath("publ2025.db"));

    RespostasDialogo respostas;
    respostas.responde([](QDialog& dlg) {
        auto& f = static_cast<frmLocalDB&>(dlg);
        EXPECT_TRUE(f.optFicheiro->isChecked());
        f.optServidor->setChecked(true);
        // Its defaults; the year of the stored file; no server's user, whatever
        // the machine's login name.
        EXPECT_EQ(f.txtPorta->text(), "5432");
        EXPECT_EQ(f.cboTls->currentText(), "prefer");
        EXPECT_EQ(f.txtAno->text(), "2025");
        EXPECT_EQ(f.txtUtilizador->text(), "");
        // The blanks around the host must be gone from the address checked below, which has
        // "contas" alone.
        f.txtHost->setText(" contas ");
        EXPECT_FALSE(f.cmdOK->isEnabled()); // no user
        f.txtUtilizador->setText("ana");
        EXPECT_TRUE(f.cmdOK->isEnabled());
        // No year, too few digits and a letter among the digits: each keeps OK disabled although
        // host and user are filled in.
        for (const char* ano : {"", "26", "20x6"}) {
            f.txtAno->setText(ano);
            EXPECT_FALSE(f.cmdOK->isEnabled()) << ano;
        }
        f.txtAno->setText("2026");
        f.txtPorta->setText("6543");
        f.cboTls->setCurrentText("require");
        EXPECT_EQ(f.lblDB->text(), "postgresql://ana@contas:6543/publ2026?sslmode=require");
        f.cmdOK->click();
        return dlg.result();
    });
    // Keeps "unset" apart from "set but empty", so the variable can be put back exactly as it was
    // for the tests that follow in this process.
    const std::optional<QByteArray> utilizadorMaquina =
        qEnvironmentVariableIsSet("USER") ? std::optional(qgetenv("USER")) : std::nullopt;
    qputenv("USER", "maquina");
    // Held in a variable and asserted later, because a failed ASSERT leaves the test at once and
    // USER would stay "maquina".
    const bool escolhido = frmLocalDB().ShowForm();
    if (utilizadorMaquina)
        qputenv("USER", *utilizadorMaquina);
    else
        qunsetenv("USER");
    ASSERT_TRUE(escolhido);
    LocalGuardado g = LocalGuardado::le();
    EXPECT_TRUE(g.noServidor);
    EXPECT_EQ(g.local(), "postgresql://ana@contas:6543/publ2026?sslmode=require");
    EXPECT_EQ(g.servidor.palavraPasse, "");
    EXPECT_EQ(QDir::fromNativeSeparators(g.ficheiro), d.filePath("publ2025.db")); // the file's choice kept

    // Opened again on the server's choice; the file chosen instead.
    respostas.responde([](QDialog& dlg) {
        auto& f = static_cast<frmLocalDB&>(dlg);
        EXPECT_TRUE(f.optServidor->isChecked());
        EXPECT_EQ(f.txtHost->text(), "contas");
        EXPECT_EQ(f.txtPorta->text(), "6543");
        EXPECT_EQ(f.txtUtilizador->text(), "ana");
        EXPECT_EQ(f.txtAno->text(), "2026");
        f.optFicheiro->setChecked(true);
        // The file stored earlier does not count as chosen: going back to the file option still
        // needs a click in the list.
        EXPECT_FALSE(f.cmdOK->isEnabled()); // no file clicked
        f.File1->setCurrentRow(0);
        f.cmdOK->click();
        return dlg.result();
    });
    ASSERT_TRUE(frmLocalDB().ShowForm());
    // Read anew, as g holds the values from before the second dialog.
    g = LocalGuardado::le();
    EXPECT_FALSE(g.noServidor);
    EXPECT_EQ(QDir::fromNativeSeparators(g.local()), d.absoluteFilePath("publ2025.db"));
    // Each choice leaves the other's values in place: the server is still there after going back
    // to the file, as the file was after going to the server.
    EXPECT_EQ(g.servidor.host, "contas");
}

TEST_F(LocalDB, PostoApontadoAUmServidorNaoGanhaFicheiroDoAno)
{
    Definicoes::apagar("Config", "Filename");
    Servidor s;
    s.host = "contas";
    s.utilizador = "ana";
    LocalGuardado::gravaServidor(s, "publ2026");
    // True is expected with no year file named in the settings or created on disk: a post set to a
    // server is ready as it is.
    EXPECT_TRUE(PreparaPrimeiroArranqueOuAvisa(QDate(2026, 1, 5)));
    EXPECT_EQ(Definicoes::lerTexto("Config", "Filename"), "");
    EXPECT_FALSE(QFileInfo::exists(QDir(FicheiroAno::pastaOmissao()).filePath(FicheiroAno::nome(2026))));
}

// A port or a TLS mode in the settings that is none is shown as they hold
// it, and "&OK" refuses it, saying why, until it is corrected: nothing else
// is put in its place. A mode in other capitals is the mode.
TEST_F(LocalDB, PortaOuModoTlsQueNaoSaoMostradosComoEstaoERecusados)
{
    Servidor s;
    s.host = "contas";
    s.utilizador = "ana";
    LocalGuardado::gravaServidor(s, "publ2026");
    // Written over a server stored whole, so that just the port and the mode are wrong.
    Definicoes::gravar("Config", "ServidorPorta", "abc");
    Definicoes::gravar("Config", "ServidorTls", "verify_full");
    const auto guardados = [] {
        return Definicoes::lerTexto("Config", "ServidorPorta") + u'|' + Definicoes::lerTexto("Config", "ServidorTls");
    };

    RespostasDialogo respostas;
    respostas.responde([&](QDialog& dlg) {
        auto& f = static_cast<frmLocalDB&>(dlg);
        EXPECT_TRUE(f.optServidor->isChecked());
        EXPECT_EQ(f.txtPorta->text(), "abc");
        EXPECT_EQ(f.cboTls->currentText(), "verify_full");
        EXPECT_EQ(f.lblDB->text(), "");
        // A missing user disables OK, but a wrong port or mode leaves it enabled, so that the
        // click can say why it refuses.
        EXPECT_TRUE(f.cmdOK->isEnabled());
        // Three clicks are refused in turn: port "abc", port "0", then mode "verify_full" with a
        // good port. The port is checked before the mode, so the first two messages name the port
        // alone.
        f.cmdOK->click();
        f.txtPorta->setText("0");
        f.cmdOK->click();
        f.txtPorta->setText("6543");
        f.cmdOK->click();
        // The refused clicks stored nothing, not even the port 6543 that was already right.
        EXPECT_EQ(guardados(), "abc|verify_full");
        EXPECT_EQ(dlg.result(), QDialog::Rejected); // not accepted
        f.cboTls->setCurrentText("verify-full");
        EXPECT_EQ(f.lblDB->text(), "postgresql://ana@contas:6543/publ2026?sslmode=verify-full");
        f.cmdOK->click();
        return dlg.result();
    });
    ASSERT_TRUE(frmLocalDB().ShowForm());
    // mid(1) leaves out the form's own entry, keeping the three messages in the order of the
    // clicks.
    EXPECT_EQ(respostas.textos().mid(1),
              (QStringList{"Porta do servidor inválida: \"abc\". A porta é um número de 1 a 65535.",
                           "Porta do servidor inválida: \"0\". A porta é um número de 1 a 65535.",
                           "Modo de ligação segura (TLS) desconhecido: \"verify_full\". Indique um destes: disable, "
                           "allow, prefer, require, verify-ca, verify-full."}));
    EXPECT_EQ(guardados(), "6543|verify-full");

    Definicoes::gravar("Config", "ServidorTls", "Require");
    Definicoes::apagar("Config", "ServidorPorta");
    frmLocalDB f;
    EXPECT_EQ(f.cboTls->currentText(), "require");
    // Still the six known modes: "Require" was matched to one of them and not added as a further
    // entry.
    EXPECT_EQ(f.cboTls->count(), 6);
    EXPECT_EQ(f.txtPorta->text(), "5432");
}
