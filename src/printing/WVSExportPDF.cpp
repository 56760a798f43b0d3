/*
 * Exports the document of a print control as a PDF, to a path on disk or as an attachment to an
 * e-mail. The constructor restores the remembered recipients and folder and proposes a path in
 * lblPath; the two radio buttons decide which frame is enabled and which branch exporta takes.
 * Both branches write through escreve, which reports its own failures, and the dialog closes
 * itself only after the whole export has succeeded. The label is the one holder of the disk path:
 * escolheFicheiro changes it, exporta writes to it and done takes the folder to remember from it.
 */
#include "printing/WVSExportPDF.h"

#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"
#include "printing/frmSendMail.h"

#include "controls/Ampulheta.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/FiltroTeclado.h"
#include "controls/PoeIcone.h"
#include "controls/RotuloCaminho.h"
#include "core/Definicoes.h"
#include "core/ErroBD.h"
#include "core/ErroFicheiro.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString Seccao = QStringLiteral("WVSExportPDF");
const QString ChavePasta = QStringLiteral("LastPathPDF");
const QString ChaveMail = QStringLiteral("Mail");

// Makes sure a folder ends with one "/", so that a file name can be appended: "docs" gives
// "docs/", and "docs/" stays as it is.
QString comBarra(const QString& pasta) { return pasta.endsWith(u'/') ? pasta : pasta + u'/'; }

void grava(const QString& chave, const QString& valor)
{
    try {
        Definicoes::gravar(Seccao, chave, valor);
    } catch (const ErroBD&) {
        // not remembered; the export itself goes on
    }
}

} // namespace

void WVSExportPDF::ShowExport(ControloImpressao* VPrinter)
{
    if (!VPrinter)
        return;
    // When the control's parent is not a widget the cast gives null, and the dialog opens without
    // a parent.
    WVSExportPDF dialogo(VPrinter, qobject_cast<QWidget*>(VPrinter->parent()));
    Dialogo::executa(dialogo);
}

QString WVSExportPDF::pastaOmissao()
{
    // A new user's home may have no documents folder yet: it is made, as the
    // desktop would; where it cannot be, the home folder itself.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder is already there, so the home folder is taken only when
    // there is no documents path or it cannot be made.
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        pasta = QDir::homePath();
    return comBarra(QDir::fromNativeSeparators(pasta));
}

WVSExportPDF::WVSExportPDF(ControloImpressao* VPrinter, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , VPrinter_(VPrinter)
{
    setWindowTitle(QStringLiteral("Selecione o Destino :"));
    PoeIcone(this);

    optDisco = new QRadioButton(QStringLiteral("&Localização em Disco"), this);
    fraDisco = new QFrame(this);
    fraDisco->setFrameShape(QFrame::StyledPanel);
    lblPath = new RotuloCaminho(fraDisco);
    lblPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblPath->setMinimumWidth(360);
    cmdPath = new QPushButton(QStringLiteral("..."), fraDisco);
    optMail = new QRadioButton(QStringLiteral("&E-mail"), this);
    fraMail = new QFrame(this);
    fraMail->setFrameShape(QFrame::StyledPanel);
    txtMail = new QLineEdit(fraMail);
    cmdPM = new QPushButton(QStringLiteral("..."), fraMail);
    cmdPM->setToolTip(QStringLiteral("Pesquisar Contactos"));
    cmdExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdPath, cmdPM}) {
        b->setFixedWidth(32);
        b->setFocusPolicy(Qt::ClickFocus); // outside the keyboard walk
        b->setAutoDefault(false);
    }
    // Without this Qt could let Enter press one of these buttons while the focus is elsewhere in
    // the dialog.
    for (QPushButton* b : {cmdExportar, cmdCancelar})
        b->setAutoDefault(false);

    auto* disco = new QHBoxLayout(fraDisco);
    disco->addWidget(lblPath, 1);
    disco->addWidget(cmdPath);
    auto* mail = new QHBoxLayout(fraMail);
    mail->addWidget(txtMail, 1);
    mail->addWidget(cmdPM);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdExportar);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optDisco);
    layout->addWidget(fraDisco);
    layout->addWidget(optMail);
    layout->addWidget(fraMail);
    layout->addLayout(botoes);
    // Taken once the layout is filled, since the size hint is worked out from its contents.
    setFixedSize(sizeHint());

    EDiv::InstalaTeclado(this);
    for (QWidget* c : std::initializer_list<QWidget*>{optDisco, optMail, txtMail, cmdExportar, cmdCancelar})
        EDiv::PoeTag(c, QStringLiteral("1"));
    FiltroTeclado::ignoraEsc(optDisco);

    // One connection serves both choices: the radio buttons share a parent and exclude each other,
    // so picking either one toggles optDisco.
    connect(optDisco, &QRadioButton::toggled, this, &WVSExportPDF::escolheDestino);
    connect(cmdPath, &QPushButton::clicked, this, &WVSExportPDF::escolheFicheiro);
    connect(cmdPM, &QPushButton::clicked, this, &WVSExportPDF::escolheContactos);
    connect(cmdExportar, &QPushButton::clicked, this, &WVSExportPDF::exporta);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    Diversos.CenterForm(this);
    txtMail->setText(Definicoes::lerTexto(Seccao, ChaveMail));
    optDisco->setChecked(true);
    escolheDestino();

    // The caption of the window that holds the control names the export; the document's own name
    // serves when there is no such window or its caption is empty.
    if (auto* janela = qobject_cast<QWidget*>(VPrinter_->parent()))
        nome_ = janela->windowTitle();
    if (nome_.isEmpty())
        nome_ = VPrinter_->nomeDocumento();
    // The folder of the last export, while it is there.
    pastaInicial_ = Definicoes::lerTexto(Seccao, ChavePasta);
    // The test for empty text is needed because QDir takes an empty path as the current folder,
    // which would pass as existing.
    if (pastaInicial_.trimmed().isEmpty() || !QDir(pastaInicial_).exists())
        pastaInicial_ = pastaOmissao();
    // Folder, cleaned name and extension make the proposal: folder "docs" and cleaned name "Lista"
    // give "docs/Lista.pdf".
    lblPath->setText(comBarra(pastaInicial_) + LimpaNomeFicheiro(nome_) + QStringLiteral(".pdf"));
    optDisco->setFocus();
}

void WVSExportPDF::escolheDestino()
{
    // Reads the state from the button rather than from the signal, so the constructor can call it
    // directly as well.
    const bool disco = optDisco->isChecked();
    QFrame* liga = disco ? fraDisco : fraMail;
    QFrame* desliga = disco ? fraMail : fraDisco;
    Diversos.EnableFrame(this, liga, true, true);
    Diversos.EnableFrame(this, desliga, false, true);
}

void WVSExportPDF::escolheFicheiro()
{
    // Opens in the folder the caption names, on the file name it proposes.
    const QFileInfo proposto(lblPath->text());
    // If the folder in the label has gone, the chooser falls back to the starting folder settled
    // in the constructor.
    QFileDialog escolha(this, QStringLiteral("Indique o Ficheiro a Exportar:"),
                        proposto.absoluteDir().exists() ? proposto.absolutePath() : pastaInicial_,
                        QStringLiteral("Ficheiro PDF (*.pdf)"));
    escolha.setAcceptMode(QFileDialog::AcceptSave);
    escolha.setFileMode(QFileDialog::AnyFile);
    escolha.selectFile(proposto.fileName());
    // A cancelled choice leaves the path as it was.
    if (Dialogo::executa(escolha) == QDialog::Accepted && !escolha.selectedFiles().isEmpty())
        lblPath->setText(QDir::fromNativeSeparators(escolha.selectedFiles().constFirst()));
    cmdExportar->setFocus();
}

void WVSExportPDF::escolheContactos()
{
    // A cancelled or failed picker leaves what was typed.
    const QString escolhidos = Diversos.BrowseForOutLookContacts();
    if (!escolhidos.isEmpty())
        txtMail->setText(escolhidos);
    txtMail->setFocus();
}

// Writes the document; the copy for a message is readable by its owner only.
bool WVSExportPDF::escreve(const QString& alvo, bool privado)
{
    QString erro;
    bool ok = true;
    {
        // The inner block ends this object's life before a failure message is shown.
        Ampulheta ampulheta;
        if (privado) {
            // Creates the file empty with owner-only permissions before the PDF content is
            // written. setPermissions repeats them for a file that already existed, where open
            // does not apply them. The QFile closes at the end of this block, before the export
            // opens the path by name.
            QFile f(alvo);
            const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
            ok = f.open(QIODevice::WriteOnly, dono) && f.setPermissions(dono);
            if (!ok)
                erro = textoErroFicheiro(f.error(), alvo, true);
        }
        // Skipped when the file could not be prepared, so erro keeps the reason found above.
        ok = ok && RenderizadorPagina::exportaPdf(VPrinter_->documento(), alvo, &erro);
    }
    if (!ok)
        Dialogo::mensagem(Dialogo::Icone::Critico,
                          QStringLiteral("Não foi possível exportar para o ficheiro %1\r%2").arg(alvo, erro));
    return ok;
}

void WVSExportPDF::exporta()
{
    // Saved on every press, before any check and also for an export to disk, so the recipients are
    // remembered even if the export fails.
    grava(ChaveMail, txtMail->text());
    const QString nomeFicheiro = LimpaNomeFicheiro(nome_) + QStringLiteral(".pdf");
    if (optDisco->isChecked()) {
        const QString alvo = lblPath->text().trimmed();
        if (alvo.isEmpty()) {
            Dialogo::mensagem(Dialogo::Icone::Aviso,
                              QStringLiteral("Não pode exportar sem indicar a localização do ficheiro!"));
            // Returning without accept leaves the dialog open for another try, as the other early
            // returns here do.
            return;
        }
        if (!escreve(alvo, false))
            return;
    } else {
        const QString destinatarios = txtMail->text().trimmed();
        if (destinatarios.isEmpty()) {
            Dialogo::mensagem(Dialogo::Icone::Aviso, QStringLiteral("Não pode Exportar Sem Indicar o Destinatário!"),
                              QStringLiteral("Atenção:"));
            txtMail->setFocus();
            return;
        }
        // A folder of this message's own under a unique name, which only its
        // owner can enter; gone with the file once the message has been sent
        // or given up.
        QTemporaryDir temporaria;
        if (!temporaria.isValid()) {
            Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Não foi possível exportar para o ficheiro %1\r%2")
                                                           .arg(nomeFicheiro, temporaria.errorString()));
            return;
        }
        // The mail window gets folder and file name apart, so the folder must carry its final "/".
        // The temporary folder lasts until the end of this branch, which covers the whole SendMail
        // call.
        const QString pasta = comBarra(QDir::fromNativeSeparators(temporaria.path()));
        if (!escreve(pasta + nomeFicheiro, true))
            return;
        // The mail window has told why a message did not go.
        if (!frmSendMail::SendMail(ConfSMTPServer, destinatarios, ConfSMTPFrom,
                                   QStringLiteral("Exportação: ") + LimpaNomeFicheiro(nome_), QString(), QString(),
                                   pasta, nomeFicheiro, ConfSMTPLogin, ConfSMTPPassword))
            return;
    }
    // Reached only when the file was written and, for a message, SendMail reported success.
    Dialogo::mensagem(Dialogo::Icone::Informacao, QStringLiteral("Exportação Terminada!"));
    accept();
}

void WVSExportPDF::done(int r)
{
    // QDialog's accept and reject both end in done, so the folder is remembered on cancel too;
    // with e-mail chosen the stored one is left alone.
    if (optDisco->isChecked()) {
        const QString caminho = lblPath->text();
        // Keeps the text up to and including the last "/": in "/docs/a/Lista.pdf" that is at index
        // 7, so the first 8 characters, "/docs/a/", are stored. Without a "/" the index is -1 and
        // an empty text is stored, which the next opening replaces with pastaOmissao.
        grava(ChavePasta, caminho.left(caminho.lastIndexOf(u'/') + 1));
    }
    QDialog::done(r);
}
