#include "LimitesEnsaio.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LigacoesGuardadas.h"
#include "core/Transacao.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <array>

namespace {

// Each bound: its name in the environment, its field, the program's own
// reading and setting of it, and whether a connection takes it as it opens.
struct Limite {
    const char* nome;
    std::optional<int> Limites::*campo;
    int (*valor)();
    int (*define)(int);
    bool daLigacao = false;
};

const std::array<Limite, 7>& limites()
{
    static const std::array<Limite, 7> todos{{
        {"ociosa", &Limites::ociosa, &Dialecto::limiteOciosa, &Dialecto::defineLimiteOciosa, true},
        {"longa", &Limites::longa, &Dialecto::limiteOciosaLongaMs, &Dialecto::defineLimiteOciosaLonga},
        {"bloqueio", &Limites::bloqueio, &Dialecto::limiteBloqueioMs, &Dialecto::defineLimiteBloqueio, true},
        {"rede", &Limites::rede, &Dialecto::esperaRedeMs, &Dialecto::defineEsperaRede, true},
        {"desfecho", &Limites::desfecho, &Transacao::esperaDesfechoMs, &Transacao::defineEsperaDesfecho},
        {"conflitos", &Limites::conflitos, [] { return int(prazoConflitos()); },
         [](int ms) { return int(definePrazoConflitos(ms)); }},
        {"actualizacao", &Limites::actualizacao, &ActualizacaoEsquema::prazoServidorMs,
         &ActualizacaoEsquema::definePrazoServidor},
    }};
    return todos;
}

// Sets what `limites` names; true when a bound a connection takes as it
// opens changed.
bool define(const Limites& novos, Limites* antes)
{
    bool daLigacao = false;
    for (const Limite& l : limites())
        if (const std::optional<int>& ms = novos.*l.campo) {
            const int era = l.define(*ms);
            daLigacao = daLigacao || (l.daLigacao && era != *ms);
            if (antes)
                antes->*l.campo = era;
        }
    return daLigacao;
}

// The server connections the windows let go idle (LigacoesGuardadas) were
// opened under the bounds before: closed, so that the next window opens
// one under those now, and none outlives a test's short bound.
void fechaGuardadas()
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        LigacoesGuardadas::fecha();
}

} // namespace

LimitesEnsaio::LimitesEnsaio(const Limites& curtos)
{
    if (define(curtos, &antes_))
        fechaGuardadas();
}

LimitesEnsaio::~LimitesEnsaio()
{
    if (define(antes_, nullptr))
        fechaGuardadas();
}

QString limitesDoProcesso()
{
    QStringList escritos;
    for (const Limite& l : limites())
        escritos << QStringLiteral("%1=%2").arg(QLatin1String(l.nome)).arg(l.valor());
    return escritos.join(u' ');
}

void aplicaLimites(const QString& escritos)
{
    for (const QString& escrito : escritos.split(u' ', Qt::SkipEmptyParts)) {
        const QString nome = escrito.section(u'=', 0, 0);
        bool numero = false;
        const int ms = escrito.section(u'=', 1).toInt(&numero);
        for (const Limite& l : limites())
            if (numero && nome == QLatin1String(l.nome))
                l.define(ms);
    }
}
