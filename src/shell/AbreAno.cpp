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
    if (Dialogo::executa(pergunta) != QDialog::Accepted || pergunta.textValue().isEmpty())
        return false;
    palavraPasse = pergunta.textValue();
    return true;
}

} // namespace

std::unique_ptr<Ligacao> abreAno(const QString& local, QWidget* pai)
{
    if (!LocalAno::eServidor(local))
        return std::make_unique<Ligacao>(local);
    const Servidor servidor = LocalAno::servidor(local);
    try {
        return std::make_unique<Ligacao>(local);
    } catch (const ErroBD& e) {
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
    LocalAno::guardaPalavraPasse(servidor, palavraPasse);
    try {
        return std::make_unique<Ligacao>(local);
    } catch (const ErroBD& e) {
        if (e.numero() == ErroBD::SenhaInvalida)
            LocalAno::guardaPalavraPasse(servidor, {});
        throw;
    }
}

QString mensagemServidor(const ErroBD& erro, const QString& local)
{
    if (!LocalAno::eServidor(local))
        return {};
    QString base;
    const Servidor s = LocalAno::servidor(local, &base);
    switch (erro.numero()) {
    case ErroBD::SenhaInvalida:
        return QStringLiteral("O servidor %1 recusou o utilizador \"%2\" ou a palavra-passe.").arg(s.host, s.utilizador);
    case ErroBD::SemLigacaoServidor:
        return QStringLiteral("%1\n(servidor %2, porta %3)").arg(erro.detalhe(), s.host).arg(s.porta);
    case ErroBD::NaoEncontroFicheiro:
        return QStringLiteral("O ano %1 não existe no servidor %2 (base de dados %3).")
            .arg(LocalAno::ano(local), s.host, base);
    case ErroBD::PermissaoNegada:
        // The server's user without its rights on the year: the dialect says
        // which.
        return erro.detalheVisivel() ? erro.detalhe() : QString();
    default:
        return {};
    }
}
