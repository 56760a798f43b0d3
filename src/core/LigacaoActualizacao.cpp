#include "core/LigacaoActualizacao.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LocalAno.h"
#include "core/PontoParagem.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// Who may upgrade the year and how, in the words of the place that asked.
QString quemActualiza(const Servidor& s, const QString& ano, const QString& base, LigacaoActualizacao::Lugar lugar)
{
    const QString comando = QStringLiteral("    publ_servidor actualiza --host %1 --porta %2 --utilizador "
                                           "<administrador> --ano %3")
                                .arg(s.host)
                                .arg(s.porta)
                                .arg(ano);
    const QString recusa =
        QStringLiteral("O utilizador %1 do servidor não pode alterar a estrutura do ano %2 (base de dados %3).\n")
            .arg(s.utilizador, ano, base);
    if (lugar == LigacaoActualizacao::Lugar::Ferramenta)
        return recusa + QStringLiteral("A actualização é feita como dono do ano, pelo administrador do servidor: "
                                       "repita o comando com o utilizador dele,\n") +
               comando;
    return recusa +
           QStringLiteral("A actualização de um ano num servidor é feita pelo administrador do servidor, com o "
                          "comando\n") +
           comando +
           QStringLiteral("\nou entrando no programa com o seu utilizador do servidor e actualizando a base de "
                          "dados neste menu.");
}

// What another station's upgrade, waited for, left undone of the steps
// asked for, as the year says it: whether that upgrade failed, or ran one
// step only, or could not make an index, the year holds the answer, and the
// station that ran it may be gone. Empty when nothing is left to do.
QString porFazer(QSqlDatabase& db, const QString& ano, int passos)
{
    using namespace ActualizacaoEsquema;
    const Falta f = falta(db, passos);
    QStringList faltam;
    if (f.tabelas)
        faltam << QStringLiteral("tabelas");
    if (f.indexados)
        faltam << QStringLiteral("indexados");
    if (f.campos)
        faltam << QStringLiteral("campos");
    if (faltam.isEmpty() && f.impedidos.empty())
        return {};
    QString texto = QStringLiteral("A actualização do ano %1 que decorria noutro posto de trabalho terminou sem o "
                                   "deixar actualizado")
                        .arg(ano);
    if (!faltam.isEmpty()) {
        const QString ultimo = faltam.takeLast();
        texto += QStringLiteral(": faltam-lhe ") +
                 (faltam.isEmpty() ? ultimo : faltam.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo);
    }
    texto += u'.';
    // The index named as the upgrade names one it could not make: repeating
    // the upgrade makes it only once the rows are put right.
    return texto + (f.impedidos.empty() ? QStringLiteral(" Pode completá-lo agora: repita a actualização.")
                                        : textoIndicesNaoCriados(f.impedidos));
}

} // namespace

LigacaoActualizacao::LigacaoActualizacao(const QString& local, Lugar lugar, int passos)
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
        throw ErroBD(ErroBD::ChamadaInvalida, quemActualiza(s, ano, base, lugar));
    const QString trinco = QStringLiteral("actualizacao:") + base;
    if (!Dialecto::tomaTrinco(d, trinco)) {
        // Another upgrade runs: its end is waited for, and then what it left
        // is read, so that this station is told what became of it.
        PontoParagem::passa("actualizacao.outra");
        const QDeadlineTimer prazo(EsperaOutra);
        bool tomado = false;
        while (!tomado && !prazo.hasExpired()) {
            QThread::msleep(100);
            tomado = Dialecto::tomaTrinco(d, trinco);
        }
        if (!tomado)
            throw ErroBD(ErroBD::ChamadaInvalida,
                         QStringLiteral("O ano %1 está a ser actualizado noutro posto de trabalho há mais de %2 "
                                        "segundos. Repita a actualização quando essa acabar: se o ano já estiver "
                                        "actualizado, nada muda.")
                             .arg(ano)
                             .arg(EsperaOutra / 1000));
        if (const QString falta = porFazer(d, ano, passos); !falta.isEmpty())
            throw ErroBD(ErroBD::ChamadaInvalida, falta);
        actualizadoNoutroPosto_ = true;
        return;
    }
    PontoParagem::passa("actualizacao.trinco");
    Dialecto::assumeDono(d);
}
