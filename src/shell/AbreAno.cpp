/*
 * Opens a year for reading and asks for a server password at most once per call. A file location
 * is opened directly; a server is tried first as things stand, and only a password refusal with
 * none stored leads to the prompt and a second try.
 */
#include "shell/AbreAno.h"

#include "controls/Dialogo.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

bool pedePalavraPasse(const Servidor& servidor, QWidget* pai, QString& palavraPasse)
{
    QInputDialog pergunta(pai);
    pergunta.setWindowTitle(QStringLiteral("Palavra-passe do servidor"));
    pergunta.setLabelText(QStringLiteral("Palavra-passe de %1 no servidor %2:").arg(servidor.utilizador, servidor.host));
    pergunta.setTextEchoMode(QLineEdit::Password);
    // An empty answer counts as declining, and palavraPasse is then left unchanged.
    if (Dialogo::executa(pergunta) != QDialog::Accepted || pergunta.textValue().isEmpty())
        return false;
    palavraPasse = pergunta.textValue();
    return true;
}

} // namespace

std::unique_ptr<Ligacao> abreAno(const QString& local, QWidget* pai)
{
    if (!LocalAno::eServidor(local))
        return std::make_unique<Ligacao>(local, QString(), Ligacao::Uso::Leitura);
    const Servidor servidor = LocalAno::servidor(local);
    try {
        return std::make_unique<Ligacao>(local, QString(), Ligacao::Uso::Leitura);
    } catch (const ErroBD& e) {
        // Other failures go straight to the caller, since typing a password would not cure them.
        if (e.numero() != ErroBD::SenhaInvalida)
            throw;
        // One typed before and refused now (changed on the server): forgotten.
        if (!LocalAno::palavraPasse(servidor).isEmpty()) {
            LocalAno::guardaPalavraPasse(servidor, {});
            throw;
        }
    }
    QString palavraPasse;
    if (!pedePalavraPasse(servidor, pai, palavraPasse))
        return nullptr;
    // Stored before the second try, which passes the same arguments as the first.
    LocalAno::guardaPalavraPasse(servidor, palavraPasse);
    try {
        return std::make_unique<Ligacao>(local, QString(), Ligacao::Uso::Leitura);
    } catch (const ErroBD& e) {
        // After any other error the typed password stays stored for the next call.
        if (e.numero() == ErroBD::SenhaInvalida)
            LocalAno::guardaPalavraPasse(servidor, {});
        throw;
    }
}
