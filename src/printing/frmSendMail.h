#pragma once

#include <QDialog>
#include <QString>

class EnvioMail;
class QLabel;
class QPushButton;
class QStatusBar;

// The window that sends one e-mail message and shows, while it does so, what
// it is doing. One window, kept hidden between sendings.
class frmSendMail : public QDialog {
    Q_OBJECT

public:
    // Sends a message through an SMTP server ("host" or "host:port"), with
    // the files of mstrAttachPath that match mstrAttachPattern attached (none
    // when it is blank), logging on as uID when it is not blank. Failures are
    // shown; true when the server accepted the message.
    static bool SendMail(const QString& mstrSMTPServer, const QString& mstrTO, const QString& mstrFrom,
                         const QString& mstrSubject, const QString& mstrText, const QString& mstrCC,
                         const QString& mstrAttachPath, const QString& mstrAttachPattern, const QString& uID,
                         const QString& Pwd);
    // The window, once a first sending made it.
    static frmSendMail* instancia();

    QLabel* lblInfo = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QStatusBar* staBar = nullptr;

signals:
    // Each progress text, as it is shown.
    void informa(const QString& texto);

protected:
    // The user cannot close the window; "Cancelar" asks the sending to stop.
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;

private:
    frmSendMail();
    bool envia();
    bool anexa(EnvioMail& envio);
    bool falha(const QString& mensagem);
    bool cancela();
    void mostra(const QString& texto);

    // 0 idle, 1 sending, 2 sending ended.
    int estado_ = 0;
    bool cancelar_ = false;
    QString mstrSMTPServer_, mstrTO_, mstrFrom_, mstrSubject_, mstrText_, mstrCC_, mstrAttachPath_,
        mstrAttachPattern_, uID_, Pwd_;
};
