#include "core/SessoesParadas.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

// A wait seen now: its text, its first sighting and the time now (the
// server's clock, in ms), whether this look saw it first, and whether its
// session was seen waiting otherwise before (it moved since).
struct Espera {
    QString espera;
    qint64 vista = 0;
    qint64 relogio = 0;
    bool nova = false;
    bool movida = false;
};

// A year laid out before the sightings were kept: this process's, by year.
// A wait no longer seen is over (the session went on, or ended) and is
// forgotten.
struct Vistas {
    QMutex trinco;
    QHash<QString, QHash<QString, qint64>> porAno;
};

Vistas& vistas()
{
    static Vistas v;
    return v;
}

QString anoDe(const QSqlDatabase& db)
{
    return db.hostName() + QLatin1Char(':') + QString::number(db.port()) + QLatin1Char('/') + db.databaseName();
}

// The session of a wait's text: its process and the process's start.
QString sessaoDe(const QString& espera) { return espera.section(QLatin1Char('/'), 0, 1); }

QList<Espera> vistasNoProcesso(QSqlDatabase& db)
{
    QHash<QString, qint64> agora;
    qint64 relogio = 0;
    Sql::percorre(db, Dialecto::sessoesParadas(), {}, [&](const QSqlQuery& q) {
        agora.insert(q.value(0).toString(), q.value(1).toLongLong());
        relogio = q.value(1).toLongLong();
    });
    Vistas& v = vistas();
    QMutexLocker l(&v.trinco);
    QHash<QString, qint64>& antes = v.porAno[anoDe(db)];
    QList<Espera> r;
    for (auto e = agora.begin(); e != agora.end(); ++e) {
        const auto a = antes.constFind(e.key());
        if (a != antes.cend()) {
            e.value() = a.value();
            r.append({e.key(), a.value(), relogio, false, false});
            continue;
        }
        const QString sessao = sessaoDe(e.key()) + QLatin1Char('/');
        const bool movida = std::any_of(antes.keyBegin(), antes.keyEnd(),
                                        [&](const QString& k) { return k.startsWith(sessao); });
        r.append({e.key(), relogio, relogio, true, movida});
    }
    antes = std::move(agora);
    return r;
}

QList<Espera> vistasPartilhadas(QSqlDatabase& db)
{
    for (int vez = 0;; ++vez) {
        try {
            QList<Espera> r;
            Sql::percorre(db, Dialecto::vistasParadas(), {}, [&](const QSqlQuery& q) {
                r.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(), Sql::sim(q.value(3)),
                          Sql::sim(q.value(4))});
            });
            return r;
        } catch (const ErroBD& e) {
            // Two stations noting or forgetting the same wait at once: the
            // server fails one, whose view of the sightings was taken before
            // the other's; run again, it sees the other's.
            if (!e.repetir() || vez >= 3)
                throw;
        }
    }
}

// The sessions (as sessaoDe names them) holding what a statement that met a
// lock waited for; none when the server's message names nothing a session
// can be tied to.
QSet<QString> titulares(QSqlDatabase& db, const ErroBD& bloqueio)
{
    const std::optional<Dialecto::EsperaBloqueio> espera = Dialecto::esperaBloqueio(bloqueio.esperaBloqueada());
    if (!espera)
        return {};
    QSqlQuery relacao = Sql::executa(db, Dialecto::relacaoBloqueio(), {espera->relacao});
    if (!relacao.next())
        return {};
    const bool chave = Sql::sim(relacao.value(0));
    const QString tabela = relacao.value(1).toString();
    const QVariant oid = relacao.value(2);
    relacao.finish();
    QSet<QString> r;
    Sql::percorre(db, chave ? Dialecto::titularesChave() : Dialecto::titularesLinha(tabela),
                  {chave ? oid : QVariant(espera->lugar)}, [&](const QSqlQuery& q) {
                      if (!q.value(0).isNull())
                          r.insert(q.value(0).toString());
                  });
    return r;
}

} // namespace

SessoesParadas terminaSessoesParadas(const ErroBD& bloqueio)
{
    SessoesParadas r;
    const QString& ligacao = bloqueio.ligacaoBloqueada();
    if (ligacao.isEmpty() || !QSqlDatabase::contains(ligacao))
        return r;
    QSqlDatabase db = QSqlDatabase::database(ligacao, false);
    // Asked once the write that met the lock rolled back: never inside a
    // transaction, which that failure left refusing every statement, and
    // each statement here is its own.
    if (!db.isOpen() || !Dialecto::ligacaoServidor(db) || Dialecto::emTransaccao(db))
        return r;
    try {
        // Only a holder is judged: a session of the year that merely looks
        // stalled (a COPY pausing, a pipeline between two statements) is no
        // business of this write's, and a live one holding the lock is no
        // stalled one, however stalled another looks.
        const QSet<QString> donos = titulares(db, bloqueio);
        if (donos.isEmpty())
            return r;
        const qint64 limite = Dialecto::limiteOciosa();
        const QList<Espera> agora = Sql::sim(Sql::valor(db, Dialecto::esperasParadasDaSessao()))
                                        ? vistasPartilhadas(db)
                                        : vistasNoProcesso(db);
        for (const Espera& e : agora) {
            if (!donos.contains(sessaoDe(e.espera)))
                continue;
            const qint64 falta = e.vista + limite - e.relogio;
            if (falta <= 0) {
                if (Sql::sim(Sql::valor(db, Dialecto::terminaParada(), {e.espera})))
                    ++r.terminadas;
            } else if (!e.movida) {
                r.faltaMs = std::max(r.faltaMs, falta);
                r.novas = r.novas || e.nova;
            }
        }
    } catch (const ErroBD&) {
        // The locking message the write met says enough.
    }
    return r;
}

QString textoSessaoParada(const QTime& livre)
{
    return QStringLiteral("O registo está retido por um posto que parece ter deixado de responder. "
                          "Fica livre às %1: tente de novo a partir dessa hora.")
        .arg(livre.toString(QStringLiteral("HH:mm:ss")));
}

bool libertaSessoesParadas(const ErroBD& bloqueio)
{
    SessoesParadas r = terminaSessoesParadas(bloqueio);
    if (r.terminadas > 0)
        return true;
    if (r.faltaMs < 0)
        return false;
    // Seen first now: the clerk is told when the record is free, rounded up
    // to the second, rather than kept waiting the whole bound.
    if (r.novas)
        throw ErroBD(ErroBD::FicheiroBloqueado, textoSessaoParada(QTime::currentTime().addMSecs(r.faltaMs + 999)))
            .marcaDetalheVisivel();
    // Seen before, by this station or another: the rest is waited here,
    // never more than the bound (and a moment for the clocks), and the write
    // runs again whatever the look after it finds: the session ended, went
    // on, or still holds the lock, which its run then meets as any other.
    const QDeadlineTimer prazo(std::min<qint64>(r.faltaMs, Dialecto::limiteOciosa()) + 1000);
    while (r.terminadas == 0 && r.faltaMs >= 0 && !r.novas && !prazo.hasExpired()) {
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(1, std::min(r.faltaMs, prazo.remainingTime()))));
        r = terminaSessoesParadas(bloqueio);
    }
    return true;
}
