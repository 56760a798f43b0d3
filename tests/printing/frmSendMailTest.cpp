/*
 * Sends mail to a test SMTP server and checks what arrives, what the user is told and which
 * progress texts appear. The fixture's envia runs the window's whole sending and records each text
 * its signal gives, and a callback on those texts lets a test act in the middle of a sending. The
 * EnvioMail tests go beneath the window: they attach, encode and send in that order, then check
 * the file patterns and the encoding of the subject on their own.
 */
#include "AjudaMail.h"
#include "QtGTest.h"
#include "RespostasDialogo.h"
#include "ServidorSmtpTeste.h"

#include "printing/EnvioMail.h"
#include "printing/frmSendMail.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class EnvioTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        QByteArray pdf("%PDF-1.4\n");
        // 37 is odd, so i * 37 % 256 goes through all 256 byte values before repeating (i = 7
        // gives 259, so 3). The attachment thus holds zeros, line breaks and high bytes, which an
        // encoding mistake would damage.
        for (int i = 0; i < 3000; ++i)
            pdf += char(i * 37 % 256);
        conteudoPdf = pdf;
        escreve(QStringLiteral("Relatório 2026.pdf"), pdf);
        escreve(QStringLiteral("notas.txt"), "texto");
    }
    void escreve(const QString& nome, const QByteArray& dados)
    {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }

    // Sends through the test's server with the progress texts kept.
    bool envia(const QString& servidor, const QString& de, const QString& padrao,
               std::function<void(const QString&)> aoPasso = {})
    {
        passos.clear();
        // The window is made by the first sending: it is watched from the
        // first events it lets through.
        QTimer::singleShot(0, [this, aoPasso] { liga(aoPasso); });
        // Once the window exists this call connects at once, and the timer's call finds the
        // connection made and leaves it. On the first sending it finds no window and the timer
        // does the work.
        liga(aoPasso);
        const bool r = frmSendMail::SendMail(servidor, QStringLiteral("ana@exemplo.pt; Rui <rui@exemplo.pt>"), de,
                                             QStringLiteral("Exportação: Diário de Fornecedores"),
                                             QStringLiteral("Segue o mapa.\n  Com cumprimentos"),
                                             QStringLiteral("chefe@exemplo.pt"), pasta.path() + u'/', padrao,
                                             QString(), QString());
        // The window outlives this sending, while the connected lambda uses the fixture and this
        // sending's aoPasso. Ending the connection also lets the next envia connect its own
        // callback.
        QObject::disconnect(ligacao);
        ligacao = {};
        return r;
    }
    void liga(std::function<void(const QString&)> aoPasso)
    {
        frmSendMail* w = frmSendMail::instancia();
        // A second connection would record each text twice.
        if (!w || ligacao)
            return;
        // The lambda runs directly inside the signal, so whatever aoPasso does, such as a click on
        // "Cancelar", happens before the sending goes on to its next step.
        ligacao = QObject::connect(w, &frmSendMail::informa, [this, aoPasso](const QString& t) {
            passos << t;
            if (aoPasso)
                aoPasso(t);
        });
    }
    static QString local(quint16 porta) { return QStringLiteral("127.0.0.1:%1").arg(porta); }

    QTemporaryDir pasta;
    QByteArray conteudoPdf;
    QStringList passos;
    QMetaObject::Connection ligacao;
    RespostasDialogo respostas;
};

TEST_F(EnvioTeste, DeliversSenderRecipientsSubjectTextAndAttachment)
{
    ServidorSmtpTeste servidor;
    EXPECT_TRUE(envia(local(servidor.porta()), QStringLiteral("  contab@exemplo.pt "), QStringLiteral("*.pdf")));
    EXPECT_EQ(respostas.vistos(), 0) << respostas.textos().join(u'|').toStdString();
    EXPECT_FALSE(frmSendMail::instancia()->isVisible());

    const auto mensagens = servidor.mensagens();
    // This has to stop the test when it fails, since front() on an empty list is undefined.
    ASSERT_EQ(mensagens.size(), 1u);
    const auto& m = mensagens.front();
    EXPECT_EQ(m.de, "<contab@exemplo.pt>");
    // The envelope takes bare addresses: the list is split at the semicolon, "Rui" is dropped and
    // the copy address comes last. The To header below keeps the text as it was given.
    EXPECT_EQ(m.para, (QList<QByteArray>{"<ana@exemplo.pt>", "<rui@exemplo.pt>", "<chefe@exemplo.pt>"}));
    EXPECT_EQ(cabecalho(m.dados, "Subject"), QStringLiteral("Exportação: Diário de Fornecedores"));
    EXPECT_EQ(cabecalho(m.dados, "From"), QStringLiteral("contab@exemplo.pt"));
    EXPECT_EQ(cabecalho(m.dados, "To"), QStringLiteral("ana@exemplo.pt; Rui <rui@exemplo.pt>"));
    EXPECT_EQ(cabecalho(m.dados, "Cc"), QStringLiteral("chefe@exemplo.pt"));

    const auto ps = partes(m.dados);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_TRUE(ps[0].cabecalhos.contains("text/plain"));
    EXPECT_TRUE(ps[0].corpo.startsWith("Segue o mapa.\r\n  Com cumprimentos")); // leading blanks kept
    EXPECT_TRUE(ps[1].cabecalhos.contains("application/pdf"));
    EXPECT_EQ(cabecalho(ps[1].cabecalhos + "\r\n\r\n", "Content-Disposition"),
              QStringLiteral("attachment; filename=\"Relatório 2026.pdf\""));
    // The encoded body is broken into lines, which are joined before decoding. replace() changes
    // its object and ps is const, hence the copy.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(ps[1].corpo).replace("\r\n", "")), conteudoPdf);

    EXPECT_EQ(passos.value(0), QStringLiteral("Inicializando Mensagem.."));
    EXPECT_TRUE(passos.contains(QStringLiteral("Inserindo anexos...")));
    EXPECT_TRUE(passos.contains(QStringLiteral("Enviando Ficheiro(s) (1/1) Relatório 2026.pdf")));
    EXPECT_LT(passos.indexOf(QStringLiteral("Conectando...")), passos.indexOf(QStringLiteral("Enviando Mensagem...")));
    // value() gives an empty text for an index outside the list, so a sending without any steps
    // fails the comparison instead of aborting the run.
    EXPECT_EQ(passos.value(passos.size() - 1), QStringLiteral("Desconectando.."));
}

TEST_F(EnvioTeste, WithoutPatternNoAttachmentAndNoAttachingStep)
{
    ServidorSmtpTeste servidor;
    // A pattern of blanks alone counts as no pattern.
    EXPECT_TRUE(envia(local(servidor.porta()), QStringLiteral("contab@exemplo.pt"), QStringLiteral("  ")));
    ASSERT_EQ(servidor.mensagens().size(), 1u);
    EXPECT_FALSE(servidor.mensagens().front().dados.contains("attachment"));
    EXPECT_FALSE(passos.contains(QStringLiteral("Inserindo anexos...")));
    // A pattern that matches nothing sends without a word.
    EXPECT_TRUE(envia(local(servidor.porta()), QStringLiteral("contab@exemplo.pt"), QStringLiteral("*.xls")));
    // The same server took both sendings, so the count is the total of the two.
    EXPECT_EQ(servidor.mensagens().size(), 2u);
    EXPECT_EQ(respostas.vistos(), 0);
}

TEST_F(EnvioTeste, FailuresAreToldAndNothingIsSent)
{
    struct Caso {
        const char* nome;
        QByteArray recusaDestinatario;
        bool recusaDados;
        bool semServidor;
        const char* remetente;
        const char* mensagem;
        bool contacta; // whether the server hears from the client at all
    };
    const Caso casos[] = {
        {"servidor ausente", {}, false, true, "contab@exemplo.pt", "Não foi possível conectar ao servidor!", false},
        {"remetente em branco", {}, false, false, "   ", "Tem que introduzir um email origem!.", false},
        {"destinatário recusado", "rui@", false, false, "contab@exemplo.pt", "Não foi possível enviar a mensagem!",
         true},
        {"mensagem recusada", {}, true, false, "contab@exemplo.pt", "Não foi possível enviar a mensagem!", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Made anew for each case, as is the server, so the counts below belong to this case
        // alone.
        RespostasDialogo caixas;
        ServidorSmtpTeste servidor(c.recusaDestinatario, c.recusaDados);
        // The server object exists in the absent case too, but the client is given a closed port,
        // so comandos() stays empty and agrees with contacta being false.
        const quint16 porta = c.semServidor ? ServidorSmtpTeste::portaFechada() : servidor.porta();
        EXPECT_FALSE(envia(local(porta), QString::fromUtf8(c.remetente), QStringLiteral("*.pdf")));
        ASSERT_EQ(caixas.vistos(), 1);
        EXPECT_EQ(caixas.textos().at(0), QString::fromUtf8(c.mensagem));
        // One refused recipient stops the whole message: with "rui@" refused, the other two
        // addresses get nothing either.
        EXPECT_TRUE(servidor.mensagens().empty());
        EXPECT_EQ(!servidor.comandos().isEmpty(), c.contacta);
        EXPECT_EQ(passos.value(passos.size() - 1), QStringLiteral("Cancelando Mensagem.."));
        EXPECT_FALSE(frmSendMail::instancia()->isVisible());
    }
}

TEST_F(EnvioTeste, CancelActsWhileAttachingOnly)
{
    ServidorSmtpTeste servidor;
    auto cancela = [](const QString& passo) {
        // Clicks at both kinds of step: with files the first one attached triggers it, without
        // files only the sending step does.
        if (passo.startsWith(QStringLiteral("Enviando Ficheiro(s)")) || passo == QStringLiteral("Enviando Mensagem..."))
            frmSendMail::instancia()->cmdCancelar->click();
    };
    // The first sending makes the window; the click lands on its first file.
    EXPECT_TRUE(envia(local(servidor.porta()), QStringLiteral("contab@exemplo.pt"), QString()));
    EXPECT_FALSE(
        envia(local(servidor.porta()), QStringLiteral("contab@exemplo.pt"), QStringLiteral("*.pdf;*.txt"), cancela));
    // Still the one message of the first sending; the cancelled one never reached the server's
    // list.
    EXPECT_EQ(servidor.mensagens().size(), 1u);
    EXPECT_FALSE(passos.contains(QStringLiteral("Enviando Ficheiro(s) (2/2) notas.txt")));
    EXPECT_EQ(respostas.vistos(), 0);
    // Once the files are in, "Cancelar" changes nothing.
    EXPECT_TRUE(envia(local(servidor.porta()), QStringLiteral("contab@exemplo.pt"), QString(), cancela));
    EXPECT_EQ(servidor.mensagens().size(), 2u);
}

// Failures after the window's checks: a server text that names no host is a
// failure to connect; a file gone before it could be read is shown by its
// number and description.
TEST(EnvioMail, FailuresOfTheSendingItself)
{
    ServidorSmtpTeste servidor;
    auto mensagem = [](const QString& servidorSmtp) {
        EnvioMail::Mensagem m;
        m.servidor = servidorSmtp;
        m.para = QStringLiteral("ana@exemplo.pt");
        m.de = QStringLiteral("contab@exemplo.pt");
        return m;
    };
    EnvioMail semServidor(mensagem(QStringLiteral("  ")));
    // An empty text means success, so the failure expected next can only come from envia().
    ASSERT_TRUE(semServidor.codifica().isEmpty());
    EXPECT_EQ(semServidor.envia().falha, QStringLiteral("Não foi possível conectar ao servidor!"));

    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("mapa.pdf"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    EnvioMail envio(mensagem(QStringLiteral("127.0.0.1:%1").arg(servidor.porta())));
    ASSERT_TRUE(envio.anexa(caminho).isEmpty());
    ASSERT_TRUE(envio.codifica().isEmpty());
    // Removed only after attaching and encoding have succeeded, so the missing file is first
    // noticed while sending.
    QFile::remove(caminho);
    const EnvioMail::Resultado r = envio.envia();
    EXPECT_FALSE(r.aceite);
    EXPECT_TRUE(r.falha.startsWith(QStringLiteral("26\r"))) << r.falha.toStdString(); // a read error
    EXPECT_TRUE(servidor.mensagens().empty());
}

TEST(EnvioMail, AttachmentPatternsTakeOnlyStarAndQuestionMark)
{
    QTemporaryDir pasta;
    for (const char* nome : {"a.pdf", "B.PDF", "c.txt", "[x].pdf", "x.pdf", "d1.txt", "d22.txt"})
        QFile(QDir(pasta.path()).filePath(QString::fromLatin1(nome))).open(QIODevice::WriteOnly);
    // A folder whose name fits "*.pdf" must not be listed as an attachment.
    QDir(pasta.path()).mkdir(QStringLiteral("sub.pdf"));
    struct Caso {
        const char* padrao;
        QStringList nomes;
    };
    // Case is ignored in matching and in sorting, so B.PDF falls between a.pdf and x.pdf. Brackets
    // are plain characters: "[x].pdf" does not find x.pdf. "?" stands for exactly one character,
    // which leaves out d22.txt. Patterns are trimmed, and the empty piece after the last semicolon
    // adds nothing.
    const Caso casos[] = {
        {"*.pdf", {"[x].pdf", "a.pdf", "B.PDF", "x.pdf"}},
        {"[x].pdf", {"[x].pdf"}},
        {"d?.txt", {"d1.txt"}},
        {" a.* ; *.TXT ;", {"a.pdf", "c.txt", "d1.txt", "d22.txt"}},
        {"", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EnvioMail::ficheirosAnexos(pasta.path(), QString::fromLatin1(c.padrao)), c.nomes) << c.padrao;
}

TEST(EnvioMail, SubjectIsEncodedInWholeCharactersWhenNotAscii)
{
    // The 40 letters alone take 80 bytes in UTF-8, too many for one encoded word of 75 characters,
    // so the text must be split. The symbol after them is two QChars and four bytes, and a cut
    // inside it would not decode back.
    const QString longo = QString(40, QChar(u'ç')) + QString::fromUtf8("\xF0\x9F\x93\x84") + QStringLiteral(" fim");
    for (const QString& assunto : {QStringLiteral("Balancete 2026"), QStringLiteral("Exportação: Diário"), longo,
                                   QStringLiteral("linha\r\nBcc: intruso@exemplo.pt")}) {
        const QByteArray c = EnvioMail::cabecalho(assunto);
        // A raw line break would end the Subject header and turn the rest into a Bcc header; it
        // has to travel encoded and come back as part of the subject.
        EXPECT_FALSE(c.contains('\r') || c.contains('\n'));
        for (const QByteArray& palavra : c.split(' ')) {
            // The limit of 75 characters holds for encoded words, those starting with "=?"; plain
            // words may be longer.
            EXPECT_TRUE(!palavra.startsWith("=?") || palavra.size() <= 75) << palavra.toStdString();
        }
        EXPECT_EQ(cabecalho("Subject: " + c + "\r\n\r\n", "Subject"), assunto);
    }
    EXPECT_EQ(EnvioMail::cabecalho(QStringLiteral("Balancete 2026")), "Balancete 2026");
}

} // namespace
