/*
 * Exercises the export dialog as a user would, from a live preview of a three-page document
 * through to the PDF written to disk or mailed. The fixture builds the preview and triggers its
 * export action, while answers queued beforehand work the dialogs that come up, since the action
 * does not return until they are closed. Results are then read from the PDF itself, the settings,
 * a local SMTP server and the folder standing in for the temporary one. The settings, the
 * environment, the current folder and the mail configuration belong to the whole process, so what
 * a test stores there can show in a later opening of the dialog.
 */
#include "AjudaMail.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"
#include "ServidorSmtpTeste.h"

#include "controls/RotuloCaminho.h"
#include "printing/WBrowseForOutLookContacts.h"
#include "printing/WVSExportPDF.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"

#include "core/Definicoes.h"
#include "core/MainMod.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// The slash and the colon cannot stay in a file name, and each becomes one space in NomeFicheiro.
// The two spaces before "Fornecedores" are the replaced colon and the space that already followed
// it.
const QString Nome = QStringLiteral("Balancete 2006/07: Fornecedores");
const QString NomeFicheiro = QStringLiteral("Balancete 2006 07  Fornecedores.pdf");
const QString Seccao = QStringLiteral("WVSExportPDF");

int paginasPdf(const QByteArray& pdf)
{
    // The lookahead refuses a letter after "/Page", so the "/Pages" node that groups the pages of
    // a PDF is not counted as one. Latin-1 turns each byte into one character, which lets the
    // pattern run over the binary parts too.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = pagina.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// Returns -1 when the file cannot be opened, so a missing export is told apart from a PDF in which
// no page was found (0).
int paginasPdf(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return paginasPdf(f.readAll());
}

// What the exports left in the temporary folder.
QStringList deixados(const QTemporaryDir& pasta)
{
    // Hidden entries are listed and "." and ".." left out, so that an empty list means no file or
    // folder remains, dot files included.
    return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The preview of a three-page document, with the temporary folder of the
// test and nothing remembered by the dialog.
class ExportacaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders were made with the fixture's members, before TMPDIR changes below, so
        // neither lies inside the other.
        ASSERT_TRUE(pasta.isValid() && temporaria.isValid());
        tmpAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        // Without this, a path or recipient stored by an earlier test would show up in the first
        // opening of the dialog.
        for (const char* chave : {"LastPathPDF", "Mail"})
            Definicoes::apagar(Seccao, QString::fromLatin1(chave));
        ASSERT_EQ(job.Init(nullptr, Nome), 0);
        for (int p = 1; p <= 3; ++p) {
            // The first page needs no break: three pages take two calls of PNP, before pages 2 and
            // 3.
            if (p > 1)
                job.PNP();
            job.L(QStringLiteral("Página %1").arg(p), 30, 0);
        }
        ASSERT_TRUE(job.Show());
        janela = job.janelaPrevisao();
        ASSERT_TRUE(janela);
    }
    void TearDown() override
    {
        // The pointer clears itself if the window has already been destroyed, hence the test
        // before closing.
        if (janela)
            janela->close();
        qputenv("TMPDIR", tmpAntes);
    }

    // Opens the dialog from the preview; `accao` works it in place of the user.
    void abre(std::function<int(WVSExportPDF&)> accao)
    {
        // The answer has to be queued before the trigger, which returns once the dialog is over.
        // The cast to a reference throws std::bad_cast if the dialog that appears is of another
        // type. `accao` is copied into the lambda, while what it captures by reference lives in
        // the test, which is still waiting.
        respostas.responde([accao](QDialog& d) { return accao(dynamic_cast<WVSExportPDF&>(d)); });
        // A fatal failure here leaves this helper, not the test that called it.
        ASSERT_TRUE(janela->accExportar->isEnabled());
        janela->accExportar->trigger();
    }
    // The next save dialog chooses `caminho`, or is cancelled for "".
    void escolhe(const QString& caminho)
    {
        // The path is captured by value because the lambda runs after this method has returned,
        // when a temporary passed by the caller is gone.
        respostas.responde([caminho](QDialog& d) {
            auto& escolha = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(escolha.windowTitle(), QStringLiteral("Indique o Ficheiro a Exportar:"));
            EXPECT_EQ(escolha.nameFilters(), QStringList{QStringLiteral("Ficheiro PDF (*.pdf)")});
            if (caminho.isEmpty())
                return int(QDialog::Rejected);
            escolha.selectFile(caminho);
            return int(QDialog::Accepted);
        });
    }
    QString lastPath() const { return Definicoes::lerTexto(Seccao, QStringLiteral("LastPathPDF")); }

    // Members are destroyed in reverse order, so both folders outlive the job and the queued
    // answers.
    QTemporaryDir pasta;
    QTemporaryDir temporaria;
    QByteArray tmpAntes;
    cPrinter job;
    QPointer<WVSPrint> janela;
    RespostasDialogo respostas;
};

// Three openings share one test because each reads what the one before stored: the export stores
// `mapas`, the cancelled second opening stores `outra`, and the third proposes a file in `outra`.
TEST_F(ExportacaoTeste, ToDiskProposesAPathAndRemembersTheFolder)
{
    // The closing slash matters: the folder is joined straight to a file name, and the stored
    // setting is compared with it, slash included.
    const QString mapas = pasta.path() + QStringLiteral("/Mapas/");
    const QString outra = pasta.path() + QStringLiteral("/Outra/");
    ASSERT_TRUE(QDir().mkpath(mapas) && QDir().mkpath(outra));
    abre([&](WVSExportPDF& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione o Destino :"));
        EXPECT_EQ(d.lblPath->text(), WVSExportPDF::pastaOmissao() + NomeFicheiro);
        EXPECT_TRUE(d.optDisco->isChecked());
        EXPECT_TRUE(d.lblPath->isEnabled() && d.cmdPath->isEnabled());
        // With "or" inside EXPECT_FALSE both controls must be disabled; one left enabled fails the
        // check.
        EXPECT_FALSE(d.txtMail->isEnabled() || d.cmdPM->isEnabled());
        // This answer is queued while the export dialog is itself being answered, and serves the
        // file dialog that the next click opens.
        escolhe(mapas + QStringLiteral("mapa.pdf"));
        d.cmdPath->click();
        EXPECT_EQ(d.lblPath->text(), mapas + QStringLiteral("mapa.pdf"));
        // The leading space must come back from the settings as typed, both after this export and
        // in the next opening.
        d.txtMail->setText(QStringLiteral(" ana@exemplo.pt"));
        d.cmdExportar->click();
        return d.result();
    });
    EXPECT_EQ(respostas.textos().last(), QStringLiteral("Exportação Terminada!"));
    EXPECT_EQ(paginasPdf(mapas + QStringLiteral("mapa.pdf")), 3);
    EXPECT_EQ(lastPath(), mapas);
    EXPECT_EQ(Definicoes::lerTexto(Seccao, QStringLiteral("Mail")), QStringLiteral(" ana@exemplo.pt"));

    // The next opening proposes that folder; a cancelled choice changes
    // nothing; a cancelled export still remembers the folder shown.
    abre([&](WVSExportPDF& d) {
        EXPECT_EQ(d.lblPath->text(), mapas + NomeFicheiro);
        EXPECT_EQ(d.txtMail->text(), QStringLiteral(" ana@exemplo.pt"));
        // An empty path makes the helper cancel the file dialog, so the caption must still show
        // the proposal.
        escolhe({});
        d.cmdPath->click();
        EXPECT_EQ(d.lblPath->text(), mapas + NomeFicheiro);
        escolhe(outra + QStringLiteral("x.pdf"));
        d.cmdPath->click();
        d.cmdCancelar->click();
        return d.result();
    });
    EXPECT_FALSE(QFile::exists(outra + QStringLiteral("x.pdf")));
    EXPECT_EQ(lastPath(), outra);
    abre([&](WVSExportPDF& d) {
        EXPECT_EQ(d.lblPath->text(), outra + NomeFicheiro);
        d.cmdExportar->click(); // replaces nothing yet, writes the proposed file
        return d.result();
    });
    EXPECT_EQ(paginasPdf(outra + NomeFicheiro), 3);
}

// A long path shows its folder's start and the file's name, the whole of it
// in the tooltip; the file dialog opens where the caption points.
TEST_F(ExportacaoTeste, LongPathCutInTheMiddleAndTheDialogOpensOnIt)
{
    const QString funda = pasta.path() + QStringLiteral("/Contabilidade do Exercício/Mapas Mensais de Fornecedores/"
                                                         "Balancetes e Extractos do Segundo Semestre/");
    ASSERT_TRUE(QDir().mkpath(funda));
    // The remembered folder is proposed because it exists, having been made just above; a folder
    // that is gone gives way to the default one, as NewHomeGetsItsDocumentsFolder checks.
    Definicoes::gravar(Seccao, QStringLiteral("LastPathPDF"), funda);
    abre([&](WVSExportPDF& d) {
        // The cut depends on the width of the label, which is settled by the layout once the
        // dialog is on screen.
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.lblPath->text(), funda + NomeFicheiro);
        // text() keeps the whole path while textoMostrado() gives the shortened caption, so code
        // needing the path must read the former.
        const QString mostrado = d.lblPath->textoMostrado();
        EXPECT_NE(mostrado, d.lblPath->text());
        EXPECT_TRUE(mostrado.startsWith(pasta.path().left(8))) << mostrado.toStdString();
        EXPECT_TRUE(mostrado.endsWith(NomeFicheiro)) << mostrado.toStdString();
        EXPECT_LE(d.lblPath->fontMetrics().horizontalAdvance(mostrado), d.lblPath->contentsRect().width());
        // Sending the help event directly brings up the tooltip without moving the mouse or
        // waiting for the hover delay.
        QHelpEvent dica(QEvent::ToolTip, QPoint(5, 5), d.lblPath->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(d.lblPath, &dica);
        EXPECT_EQ(QToolTip::text(), funda + NomeFicheiro);
        respostas.responde([&](QDialog& janelaDialogo) {
            auto& escolha = dynamic_cast<QFileDialog&>(janelaDialogo);
            // absolutePath() ends without a slash, so one is added to match `funda`.
            EXPECT_EQ(escolha.directory().absolutePath() + u'/', funda);
            EXPECT_EQ(escolha.selectedFiles(), QStringList{funda + NomeFicheiro});
            return int(QDialog::Rejected);
        });
        d.cmdPath->click();
        d.cmdCancelar->click();
        return d.result();
    });
}

// A home folder without its documents folder: the folder is made and
// proposed, and the export lands there.
TEST_F(ExportacaoTeste, NewHomeGetsItsDocumentsFolder)
{
    const QByteArray casaAntes = qgetenv("HOME");
    const QString casa = pasta.path() + QStringLiteral("/casa");
    ASSERT_TRUE(QDir().mkpath(casa));
    qputenv("HOME", casa.toLocal8Bit());
    // This folder is never created, so the remembered path cannot be used and the dialog falls
    // back to the documents folder of the new home.
    Definicoes::gravar(Seccao, QStringLiteral("LastPathPDF"), pasta.path() + QStringLiteral("/apagada/"));
    abre([&](WVSExportPDF& d) {
        EXPECT_EQ(d.lblPath->text(), casa + QStringLiteral("/Documents/") + NomeFicheiro);
        d.cmdExportar->click();
        return d.result();
    });
    // Restored before the checks; a fatal failure inside `abre` returns here as well, so HOME is
    // put back in that case too.
    qputenv("HOME", casaAntes);
    EXPECT_EQ(respostas.textos().last(), QStringLiteral("Exportação Terminada!"));
    EXPECT_EQ(paginasPdf(casa + QStringLiteral("/Documents/") + NomeFicheiro), 3);
}

TEST_F(ExportacaoTeste, ByMailSendsThePdfAsTheOnlyAttachment)
{
    ServidorSmtpTeste servidor;
    // The address is built from the port the server reports, so the server must exist first.
    ConfSMTPServer = QStringLiteral("127.0.0.1:%1").arg(servidor.porta());
    ConfSMTPFrom = QStringLiteral("contab@exemplo.pt");
    abre([](WVSExportPDF& d) {
        d.optMail->click();
        EXPECT_TRUE(d.txtMail->isEnabled() && d.cmdPM->isEnabled());
        EXPECT_FALSE(d.lblPath->isEnabled() || d.cmdPath->isEnabled());
        // The spaces at both ends tell two rules apart: the envelope below carries the bare
        // address, while the setting keeps the text as typed.
        d.txtMail->setText(QStringLiteral("  ana@exemplo.pt "));
        d.cmdExportar->click();
        return d.result();
    });
    EXPECT_EQ(respostas.textos().last(), QStringLiteral("Exportação Terminada!"));
    const auto mensagens = servidor.mensagens();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(mensagens.size(), 1u);
    const QByteArray& dados = mensagens.front().dados;
    EXPECT_EQ(mensagens.front().para, QList<QByteArray>{"<ana@exemplo.pt>"});
    EXPECT_EQ(cabecalho(dados, "Subject"), QStringLiteral("Exportação: Balancete 2006 07  Fornecedores"));
    const auto ps = partes(dados);
    int anexos = 0;
    for (const Parte& p : ps) {
        if (!p.cabecalhos.contains("attachment"))
            continue;
        ++anexos;
        EXPECT_TRUE(p.cabecalhos.contains("application/pdf"));
        // The added blank line ends the header block as in a whole message, the form in which
        // `cabecalho` was given the Subject above.
        EXPECT_EQ(cabecalho(p.cabecalhos + "\r\n\r\n", "Content-Disposition"),
                  QStringLiteral("attachment; filename=\"%1\"").arg(NomeFicheiro));
        // replace() changes the array in place, so it works on a copy of the constant part before
        // the base64 is decoded.
        const QByteArray pdf = QByteArray::fromBase64(QByteArray(p.corpo).replace("\r\n", ""));
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(paginasPdf(pdf), 3);
    }
    EXPECT_EQ(anexos, 1);
    // The copy made for the message went with it.
    EXPECT_EQ(deixados(temporaria), QStringList());
    EXPECT_EQ(Definicoes::lerTexto(Seccao, QStringLiteral("Mail")), QStringLiteral("  ana@exemplo.pt "));
    EXPECT_EQ(lastPath(), QString()); // an export by mail leaves the folder alone
}

TEST_F(ExportacaoTeste, FailuresAreToldAndTheDialogStaysOpen)
{
    ServidorSmtpTeste recusa({}, true);
    ConfSMTPServer = QStringLiteral("127.0.0.1:%1").arg(recusa.porta());
    ConfSMTPFrom = QStringLiteral("contab@exemplo.pt");
    // `mensagem` is just the start of the expected text, since the failure on disk goes on to give
    // the reason.
    struct Caso {
        const char* nome;
        bool mail;
        QString destino; // recipients, or the path on disk
        const char* mensagem;
    };
    // Three spaces count as no recipient, and "/nao/ha" is never made, so the export has no folder
    // to write to.
    const Caso casos[] = {
        {"sem destinatário", true, QStringLiteral("   "), "Não pode Exportar Sem Indicar o Destinatário!"},
        {"mensagem recusada", true, QStringLiteral("ana@exemplo.pt"), "Não foi possível enviar a mensagem!"},
        {"sem caminho", false, QString(), "Não pode exportar sem indicar a localização do ficheiro!"},
        {"pasta inexistente", false, pasta.path() + QStringLiteral("/nao/ha/x.pdf"),
         "Não foi possível exportar para o ficheiro"},

    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new object in each round starts the count again: entry 0 is the export dialog and
        // entry 1 the message box, hence two seen.
        RespostasDialogo caixas;
        caixas.responde([&](QDialog& janelaDialogo) {
            auto& d = dynamic_cast<WVSExportPDF&>(janelaDialogo);
            // The spy still being empty after the click shows that the failure did not end the
            // dialog; the answer ends it later by returning 0.
            QSignalSpy fim(&d, &QDialog::finished);
            if (c.mail) {
                d.optMail->click();
                d.txtMail->setText(c.destino);
            } else {
                d.lblPath->setText(c.destino);
            }
            d.cmdExportar->click();
            EXPECT_EQ(fim.size(), 0);
            if (c.mail) {
                EXPECT_EQ(d.txtMail->text(), c.destino); // what was typed stays
            }
            return 0;
        });
        janela->accExportar->trigger();
        ASSERT_EQ(caixas.vistos(), 2);
        EXPECT_TRUE(caixas.textos().at(1).startsWith(QString::fromUtf8(c.mensagem))) << caixas.textos().at(1).toStdString();
        if (QString::fromUtf8(c.nome) == u"pasta inexistente") { // why, in Portuguese
            EXPECT_TRUE(caixas.textos().at(1).endsWith(
                QStringLiteral("\nA pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta.path() + "/nao/ha"))))
                << caixas.textos().at(1).toStdString();
        }
        if (QString::fromUtf8(c.nome) == u"sem destinatário") {
            EXPECT_EQ(caixas.titulos().at(1), QStringLiteral("Atenção:"));
        }
        // Nothing is left behind, the message refused included.
        EXPECT_EQ(deixados(temporaria), QStringList());
    }
}

TEST_F(ExportacaoTeste, ContactsFillTheRecipientsUnlessCancelled)
{
    const QString vcf = QDir(pasta.path()).filePath(QStringLiteral("c.vcf"));
    QFile f(vcf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\nEMAIL:ana@exemplo.pt\r\nEND:VCARD\r\n");
    // Closing flushes the card to disk before the contacts window reads the file.
    f.close();
    Definicoes::gravar(QStringLiteral("Contactos"), QStringLiteral("Ficheiro"), vcf);
    WBrowseForOutLookContacts::instala();
    abre([this](WVSExportPDF& d) {
        d.optMail->click();
        EXPECT_EQ(d.cmdPM->toolTip(), QStringLiteral("Pesquisar Contactos"));
        d.txtMail->setText(QStringLiteral("rui@exemplo.pt"));
        respostas.responde(QDialog::Rejected);
        d.cmdPM->click();
        EXPECT_EQ(d.txtMail->text(), QStringLiteral("rui@exemplo.pt"));
        respostas.responde([](QDialog& p) {
            auto& w = dynamic_cast<WBrowseForOutLookContacts&>(p);
            w.lvwContacts->topLevelItem(0)->setCheckState(0, Qt::Checked);
            w.cmdSelecionar->click();
            return w.result();
        });
        d.cmdPM->click();
        EXPECT_EQ(d.txtMail->text(), QStringLiteral("ana@exemplo.pt"));
        d.cmdCancelar->click();
        return d.result();
    });
    // The setting names a file in a folder that goes away with the fixture, so it must not reach
    // later tests.
    Definicoes::apagar(QStringLiteral("Contactos"), QStringLiteral("Ficheiro"));
}

TEST_F(ExportacaoTeste, KeysAndTheCurrentFolder)
{
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    abre([this](WVSExportPDF& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Esc on the disk option does nothing; on "&Exportar" it goes back.
        d.optDisco->setFocus();
        QTest::keyClick(d.optDisco, Qt::Key_Escape);
        EXPECT_TRUE(d.optDisco->hasFocus());
        // A QDialog closes on Esc by default, so staying visible shows that the key is handled
        // before it gets that far.
        EXPECT_TRUE(d.isVisible());
        // The options are one stop, the checked one; the disabled controls
        // of the mail frame are passed over.
        QTest::keyClick(d.optDisco, Qt::Key_Return);
        EXPECT_TRUE(d.cmdExportar->hasFocus());
        QTest::keyClick(d.cmdExportar, Qt::Key_Escape);
        EXPECT_TRUE(d.optDisco->hasFocus());
        EXPECT_TRUE(d.isVisible());
        d.optMail->click();
        d.txtMail->setFocus();
        QTest::keyClick(d.txtMail, Qt::Key_Return);
        EXPECT_TRUE(d.cmdExportar->hasFocus());
        // The keys go straight to the field, although the focus is on the button. The typed
        // apostrophe turns into a grave accent.
        QTest::keyClicks(d.txtMail, QStringLiteral("d'ana"));
        EXPECT_EQ(d.txtMail->text(), QStringLiteral("d`ana"));
        QDir::setCurrent(temporaria.path()); // as a save dialog may
        d.cmdCancelar->click();
        return d.result();
    });
    // The dialog has put back the folder that was current when it opened. The canonical path is
    // compared because the system reports the current folder with symbolic links resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(pasta.path()).canonicalPath());
    QDir::setCurrent(antes);
}

} // namespace
