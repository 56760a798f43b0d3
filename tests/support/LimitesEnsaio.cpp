#include "LimitesEnsaio.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Transacao.h"

#include <QStringList>

#include <array>

namespace {

// Each bound: its name in the environment, its field, and the program's own
// reading and setting of it.
struct Limite {
    const char* nome;
    std::optional<int> Limites::*campo;
    int (*valor)();
    int (*define)(int);
};

const std::array<Limite, 7>& limites()
{
    static const std::array<Limite, 7> todos{{
        {"ociosa", &Limites::ociosa, &Dialecto::limiteOciosa, &Dialecto::defineLimiteOciosa},
        {"longa", &Limites::longa, &Dialecto::limiteOciosaLongaMs, &Dialecto::defineLimiteOciosaLonga},
        {"bloqueio", &Limites::bloqueio, &Dialecto::limiteBloqueioMs, &Dialecto::defineLimiteBloqueio},
        {"rede", &Limites::rede, &Dialecto::esperaRedeMs, &Dialecto::defineEsperaRede},
        {"desfecho", &Limites::desfecho, &Transacao::esperaDesfechoMs, &Transacao::defineEsperaDesfecho},
        {"conflitos", &Limites::conflitos, [] { return int(prazoConflitos()); },
         [](int ms) { return int(definePrazoConflitos(ms)); }},
        {"actualizacao", &Limites::actualizacao, &ActualizacaoEsquema::prazoServidorMs,
         &ActualizacaoEsquema::definePrazoServidor},
    }};
    return todos;
}

} // namespace

LimitesEnsaio::LimitesEnsaio(const Limites& curtos)
{
    for (const Limite& l : limites())
        if (const std::optional<int>& ms = curtos.*l.campo)
            antes_.*l.campo = l.define(*ms);
}

LimitesEnsaio::~LimitesEnsaio()
{
    for (const Limite& l : limites())
        if (const std::optional<int>& ms = antes_.*l.campo)
            l.define(*ms);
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
