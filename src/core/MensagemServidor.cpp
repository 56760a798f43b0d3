#include "core/MensagemServidor.h"

#include "core/ErroBD.h"
#include "core/LocalAno.h"

QString mensagemServidor(const ErroBD& erro, const QString& local)
{
    if (!LocalAno::eServidor(local))
        return {};
    QString base;
    Servidor s;
    try {
        s = LocalAno::servidor(local, &base);
    } catch (const ErroBD& recusa) {
        // An address it cannot read is what the user is told, whatever failed.
        return recusa.detalhe();
    }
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
