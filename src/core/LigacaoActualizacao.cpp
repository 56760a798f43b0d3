#include "core/LigacaoActualizacao.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"

LigacaoActualizacao::LigacaoActualizacao(const QString& local)
{
    if (!LocalAno::eServidor(local)) {
        ficheiro_.emplace(local);
        return;
    }
    servidor_.emplace(local);
    QSqlDatabase& d = servidor_->db();
    QString base;
    const Servidor s = LocalAno::servidor(local, &base);
    const QString ano = LocalAno::ano(local);
    // Asked first: a workstation's role learns what to do rather than meet
    // the server's refusal halfway.
    if (!Dialecto::podeSerDono(d))
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("O utilizador %1 do servidor não pode alterar a estrutura do ano %2 (base de "
                                    "dados %3).\nA actualização de um ano num servidor é feita pelo administrador "
                                    "do servidor, com o comando\n    publ_servidor actualiza --host %4 --porta %5 "
                                    "--utilizador <administrador> --ano %2\nou entrando no programa com o seu "
                                    "utilizador do servidor e actualizando a base de dados neste menu.")
                         .arg(s.utilizador, ano, base, s.host)
                         .arg(s.porta));
    if (!Dialecto::tomaTrinco(d, QStringLiteral("actualizacao:") + base))
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("O ano %1 está a ser actualizado noutro posto de trabalho. Espere que essa "
                                    "actualização acabe: o ano fica actualizado sem a repetir.")
                         .arg(ano));
    PontoParagem::passa("actualizacao.trinco");
    Dialecto::assumeDono(d);
}
