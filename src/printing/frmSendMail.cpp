#include "printing/frmSendMail.h"

#include "printing/EnvioMail.h"

#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <thread>

namespace {

QPointer<frmSendMail>& janela()
{
    static QPointer<frmSendMail> j;
    return j;
}

} // namespace

frmSendMail* frmSendMail::instancia() { return janela(); }

bool frmSendMail::SendMail(const QString& mstrSMTPServer, const QString& mstrTO, const QString& mstrFrom,
                           const QString& mstrSubject, const QString& mstrText, const QString& mstrCC,
                           const QString& mstrAttachPath, const QString& mstrAttachPattern, const QString& uID,
                           const QString& Pwd)
{
    if (!janela())
        janela() = new frmSendMail;
    frmSendMail& w = *janela();
    if (w.estado_ == 1) // one sending at a time
        return false;
    w.mstrSMTPServer_ = mstrSMTPServer;
    w.mstrTO_ = mstrTO;
    w.mstrFrom_ = mstrFrom;
    w.mstrSubject_ = mstrSubject;
    w.mstrText_ = mstrText;
    w.mstrCC_ = mstrCC;
    w.mstrAttachPath_ = mstrAttachPath;
    w.mstrAttachPattern_ = mstrAttachPattern;
    w.uID_ = uID;
    w.Pwd_ = Pwd;
    w.estado_ = 1;
    w.show();
    w.raise();
    w.activateWindow();
    return w.envia();
}

frmSendMail::frmSendMail()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowModality(Qt::ApplicationModal);
    PoeIcone(this);
    lblInfo = new QLabel(this);
    lblInfo->setAlignment(Qt::AlignCenter);
    QFont negrito = lblInfo->font();
    negrito.setBold(true);
    lblInfo->setFont(negrito);
    lblInfo->setMinimumHeight(lblInfo->fontMetrics().lineSpacing() * 2);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setAutoDefault(false);
    // The busy pointer over the window, the normal one over the button that
    // still answers.
    cmdCancelar->setCursor(Qt::ArrowCursor);
    staBar = new QStatusBar(this);
    staBar->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(cmdCancelar, 0, Qt::AlignHCenter);
    layout->addWidget(staBar);
    setFixedSize(420, sizeHint().height());
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelar_ = true; });
}

void frmSendMail::closeEvent(QCloseEvent* e) { e->ignore(); }

void frmSendMail::mostra(const QString& texto)
{
    lblInfo->setText(texto);
    lblInfo->repaint();
    emit informa(texto);
}

bool frmSendMail::envia()
{
    Diversos.CenterForm(this);
    setCursor(Qt::WaitCursor);
    cancelar_ = false;
    setWindowTitle(NomePrograma + QStringLiteral(" - SMTP (") + mstrSMTPServer_ + u')');
    QCoreApplication::processEvents();

    mostra(QStringLiteral("Inicializando Mensagem.."));
    EnvioMail envio({mstrSMTPServer_, mstrTO_, mstrFrom_, mstrSubject_, mstrText_, mstrCC_, uID_, Pwd_});
    if (const QString f = envio.inicia(); !f.isEmpty())
        return falha(f);
    if (!mstrAttachPattern_.trimmed().isEmpty() && !anexa(envio))
        return false;
    mostra(QStringLiteral("Codificando Mensagem..."));
    if (const QString f = envio.codifica(); !f.isEmpty())
        return falha(f);

    // The server is waited on by a thread of its own, so that the window
    // keeps painting.
    mostra(QStringLiteral("Conectando..."));
    EnvioMail::Resultado resultado;
    QEventLoop ciclo;
    std::thread trabalho([&] {
        try {
            resultado = envio.envia([this] {
                QMetaObject::invokeMethod(this, [this] { mostra(QStringLiteral("Enviando Mensagem...")); },
                                          Qt::QueuedConnection);
            });
        } catch (const std::exception& e) {
            resultado = {false, QString::fromLocal8Bit(e.what())};
        }
        QMetaObject::invokeMethod(&ciclo, [&ciclo] { ciclo.quit(); }, Qt::QueuedConnection);
    });
    ciclo.exec();
    trabalho.join();
    // The progress text the thread may still have on its way.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!resultado.aceite)
        return falha(resultado.falha);

    // The connection closes with the sending: a message the server took has
    // gone, whatever the farewell.
    mostra(QStringLiteral("Desconectando..."));
    mostra(QStringLiteral("Desconectando.."));
    unsetCursor();
    hide();
    estado_ = 2;
    return true;
}

bool frmSendMail::anexa(EnvioMail& envio)
{
    const QStringList nomes = EnvioMail::ficheirosAnexos(mstrAttachPath_, mstrAttachPattern_);
    mostra(QStringLiteral("Inserindo anexos..."));
    const QDir pasta(mstrAttachPath_);
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        if (cancelar_)
            return cancela();
        mostra(QStringLiteral("Enviando Ficheiro(s) (%1/%2) %3").arg(i + 1).arg(nomes.size()).arg(nomes.at(i)));
        // A click on "Cancelar" is seen here.
        QCoreApplication::processEvents();
        if (cancelar_)
            return cancela();
        if (const QString f = envio.anexa(pasta.filePath(nomes.at(i))); !f.isEmpty())
            return falha(f);
    }
    return true;
}

bool frmSendMail::falha(const QString& mensagem)
{
    Dialogo::mensagem(Dialogo::Icone::Critico, mensagem);
    return cancela();
}

bool frmSendMail::cancela()
{
    estado_ = 2;
    mostra(QStringLiteral("Cancelando Mensagem.."));
    unsetCursor();
    hide();
    return false;
}
