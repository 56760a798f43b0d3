#include "core/SessoesParadas.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "core/Relogio.h"
#include "core/Sql.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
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
#include <utility>

namespace {

// A wait seen now: its text, its first sighting and the time now (the
// server's clock, in ms), whether this look saw it first, whether its
// session was seen waiting otherwise before (it moved since), and whether
// the look's role may end it.
struct Espera {
    QString espera;
    qint64 vista = 0;
    qint64 relogio = 0;
    bool nova = false;
    bool movida = false;
    bool terminavel = true;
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
    QSet<QString> alheias;
    qint64 relogio = 0;
    Sql::percorre(db, Dialecto::sessoesParadas(), {}, [&](const QSqlQuery& q) {
        agora.insert(q.value(0).toString(), q.value(1).toLongLong());
        relogio = q.value(1).toLongLong();
        if (!Sql::sim(q.value(2)))
            alheias.insert(q.value(0).toString());
    });
    Vistas& v = vistas();
    QMutexLocker l(&v.trinco);
    QHash<QString, qint64>& antes = v.porAno[anoDe(db)];
    QList<Espera> r;
    for (auto e = agora.begin(); e != agora.end(); ++e) {
        const auto a = antes.constFind(e.key());
        if (a != antes.cend()) {
            e.value() = a.value();
            r.append({e.key(), a.value(), relogio, false, false, !alheias.contains(e.key())});
            continue;
        }
        const QString sessao = sessaoDe(e.key()) + QLatin1Char('/');
        const bool movida = std::any_of(antes.keyBegin(), antes.keyEnd(),
                                        [&](const QString& k) { return k.startsWith(sessao); });
        r.append({e.key(), relogio, relogio, true, movida, !alheias.contains(e.key())});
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
                          Sql::sim(q.value(4)), Sql::sim(q.value(5))});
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

// Runs a look as the server user who signed on: a role the session took on
// since (the year's owner, as which the upgrade changes the year) is not
// shown the stations' sessions, nor may it end them. The role taken on is
// taken again after it, whatever the look did; a session that cannot take
// it again fails with it, never goes on as another user: that failure is
// said for a person, and stops the caller (every look's own failures make
// no look). One that cannot be asked makes no look (nothing found).
template <class F>
auto comoQuemEntrou(QSqlDatabase& db, F olha)
{
    QString papel;
    try {
        papel = Sql::texto(Sql::valor(
            db, QStringLiteral("SELECT CASE WHEN current_user <> session_user THEN quote_ident(current_user) END")));
        if (!papel.isEmpty())
            Sql::executa(db, QStringLiteral("RESET ROLE"));
    } catch (const ErroBD&) {
        return decltype(olha())();
    }
    if (papel.isEmpty())
        return olha();
    const auto retoma = [&] {
        PontoParagem::passa("paradas.retoma");
        try {
            Sql::executa(db, QStringLiteral("SET ROLE ") + papel);
        } catch (const ErroBD& e) {
            qWarning("Sessão que não retoma o papel %s: %s", qUtf8Printable(papel), qUtf8Printable(e.detalhe()));
            throw ErroBD(ErroBD::PermissaoNegada,
                         QStringLiteral("A sessão do servidor deixou de poder agir como %1, dono do ano, depois de "
                                        "ver que sessões retinham o que precisava; parou aí, sem fazer mais nada com "
                                        "o utilizador %2.")
                             .arg(papel, db.userName()))
                .marcaDetalheVisivel();
        }
    };
    try {
        auto r = olha();
        retoma();
        return r;
    } catch (...) {
        retoma();
        throw;
    }
}

// The holders a look's statement gives (Dialecto::titularesLinha).
QList<Titular> leTitulares(QSqlDatabase& db, const QString& sql, Sql::Parametros parametros)
{
    QList<Titular> r;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).isNull() ? -1 : q.value(2).toLongLong(),
                  Sql::sim(q.value(3)), q.value(4).toString(), Sql::sim(q.value(5)), q.value(6).toString()});
    });
    return r;
}

// The connection that met a lock, when a look can be made on it: open, on
// a server, and outside a transaction (which the failure left refusing
// every statement; each statement of a look is its own).
std::optional<QSqlDatabase> ligacaoDe(const ErroBD& bloqueio)
{
    const QString& ligacao = bloqueio.ligacaoBloqueada();
    if (ligacao.isEmpty() || !QSqlDatabase::contains(ligacao))
        return std::nullopt;
    QSqlDatabase db = QSqlDatabase::database(ligacao, false);
    if (!db.isOpen() || !Dialecto::ligacaoServidor(db) || Dialecto::emTransaccao(db))
        return std::nullopt;
    return db;
}

// How long a key's open writes are looked at again for the one left, and
// how often.
constexpr qint64 AssentaChaveMs = 500;
constexpr unsigned long EntreOlharesChaveMs = 20;

// The sessions holding what a statement that met a lock waited for; none
// when nothing holds it any more, nullopt when the server's message names
// nothing a session can be tied to, or more than one may hold it.
std::optional<QList<Titular>> titulares(QSqlDatabase& db, const ErroBD& bloqueio)
{
    const std::optional<Dialecto::EsperaBloqueio> espera = Dialecto::esperaBloqueio(bloqueio.esperaBloqueada());
    if (!espera)
        return std::nullopt;
    QSqlQuery relacao = Sql::executa(db, Dialecto::relacaoBloqueio(), {espera->relacao});
    if (!relacao.next())
        return std::nullopt;
    const bool chave = Sql::sim(relacao.value(0));
    const QString tabela = relacao.value(1).toString();
    const QVariant oid = relacao.value(2);
    relacao.finish();
    if (!chave)
        return leTitulares(db, Dialecto::titularesLinha(tabela), {espera->lugar});
    // A key: held by the one open write of the table that waits for no lock
    // itself; by none when the table has no open write. Another save whose
    // wait for the same key ended with this one's holds the table a moment
    // more, as its transaction ends: more than one such write is looked at
    // again, a moment, for the one of them left (a write begun since holds
    // none of what this one waited for).
    QSet<QString> antes;
    QElapsedTimer olhar;
    olhar.start();
    for (bool primeira = true;; primeira = false) {
        const QList<Titular> escritas = leTitulares(db, Dialecto::titularesChave(), {oid});
        QList<Titular> livres;
        for (const Titular& t : escritas)
            if (!t.espera && (primeira || antes.contains(t.sessao)))
                livres.append(t);
        if (escritas.isEmpty() || livres.size() == 1)
            return livres;
        if (livres.isEmpty() || olhar.elapsed() >= AssentaChaveMs)
            return std::nullopt;
        if (primeira)
            for (const Titular& t : livres)
                antes.insert(t.sessao);
        PontoParagem::passa("paradas.chave");
        QThread::msleep(EntreOlharesChaveMs);
    }
}

// The look's server user and the year's owner, for what a person is told
// of the rights the user lacks.
std::pair<QString, QString> quemEDono(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT session_user, pg_get_userbyid(datdba) FROM pg_database "
                                                  "WHERE datname = current_database()"));
    if (!q.next())
        return {db.userName(), QString()};
    return {q.value(0).toString(), q.value(1).toString()};
}

// The sessions' roles, each once, and what the server's administrator
// gives the years' owner so that its members may see and end them.
QString direitosEmFalta(const QStringList& papeis, const QString& dono)
{
    return QStringLiteral("faltam-lhe os direitos do papel %1. O administrador do servidor pode dar esses direitos ao "
                          "papel %2, dono dos anos, de que os administradores são membros (GRANT %1 TO %2)")
        .arg(papeis.join(QStringLiteral(", ")), dono);
}

QStringList papeisDe(const QList<Titular>& titulares)
{
    QStringList r;
    for (const Titular& t : titulares)
        if (!t.papel.isEmpty() && !r.contains(t.papel))
            r << t.papel;
    return r;
}

// Stalled holders past the bound that the look's role may not end, each
// with since when it was first seen stalled (the workstation's clock).
QString textoSemDireito(QSqlDatabase& db, const QList<std::pair<Titular, QDateTime>>& alheias)
{
    QStringList sessoes;
    QList<Titular> titulares;
    for (const auto& [t, desde] : alheias) {
        sessoes << QStringLiteral("a sessão do %1, parada ").arg(t.descricao)
                       + momentoDito(desde, "desde as ", "desde ");
        titulares << t;
    }
    const auto [quem, dono] = quemEDono(db);
    return QStringLiteral("O que é preciso está retido por um posto de trabalho que parece ter deixado de responder a "
                          "meio de uma gravação: %1. O utilizador %2 do servidor não a pode terminar: %3, ou "
                          "terminá-la ele.")
        .arg(sessoes.join(QStringLiteral("; ")), quem, direitosEmFalta(papeisDe(titulares), dono));
}

// The judging of the holders found: the stalled ones among them noted, and
// ended at the bound from their first sighting.
SessoesParadas julga(QSqlDatabase& db, const QList<Titular>& titulares)
{
    SessoesParadas r;
    r.livre = titulares.isEmpty();
    // Only a holder is judged: a session of the year that merely looks
    // stalled (a COPY pausing, a pipeline between two statements) is no
    // business of this write's, and a live one holding the lock is no
    // stalled one, however stalled another looks.
    QSet<QString> donos;
    for (const Titular& t : titulares)
        if (!t.sessao.isEmpty())
            donos.insert(t.sessao);
    QSet<QString> paradas;
    QList<std::pair<Titular, QDateTime>> alheias;
    qint64 faltaTerminaveis = -1;
    try {
        if (!donos.isEmpty()) {
            const qint64 limite = Dialecto::limiteOciosa();
            const QList<Espera> agora = Sql::sim(Sql::valor(db, Dialecto::esperasParadasDaSessao()))
                                            ? vistasPartilhadas(db)
                                            : vistasNoProcesso(db);
            for (const Espera& e : agora) {
                const QString sessao = sessaoDe(e.espera);
                if (!donos.contains(sessao))
                    continue;
                const qint64 falta = e.vista + limite - e.relogio;
                if (falta <= 0 && !e.terminavel) {
                    // Stalled the whole bound, and this role may not end
                    // it: said, never taken for a live one.
                    for (const Titular& t : titulares)
                        if (t.sessao == sessao) {
                            alheias.append({t, Relogio::agora().addMSecs(e.vista - e.relogio)});
                            break;
                        }
                    paradas.insert(sessao);
                } else if (falta <= 0) {
                    if (Sql::sim(Sql::valor(db, Dialecto::terminaParada(), {e.espera}))) {
                        ++r.terminadas;
                        paradas.insert(sessao);
                    }
                } else if (!e.movida) {
                    r.faltaMs = std::max(r.faltaMs, falta);
                    if (e.terminavel)
                        faltaTerminaveis = std::max(faltaTerminaveis, falta);
                    // One this role may not end refuses no save with a time
                    // it is free: it is waited for, then said.
                    r.novas = r.novas || (e.nova && e.terminavel);
                    paradas.insert(sessao);
                }
            }
            if (!alheias.isEmpty())
                r.semDireito = textoSemDireito(db, alheias);
        }
    } catch (const ErroBD&) {
        // The locking message the write met says enough.
    }
    r.soAlheias = r.faltaMs >= 0 && faltaTerminaveis < 0;
    for (const Titular& t : titulares)
        if (t.sessao.isEmpty() || !paradas.contains(t.sessao))
            r.vivos.append(t);
    return r;
}

// The rule's wait, for a write and for a step: a look (`olha`) and what it
// lets the caller do. A stalled holder first seen refuses the write
// (`recusa`), or is waited for until past the bound, `quem` telling the
// program's log so.
Libertacao liberta(const std::function<SessoesParadas()>& olha, bool recusa, const QString& quem,
                   QList<Titular>* vivos)
{
    // A stalled holder this role may not end: what the user can do.
    const auto semDireito = [](const SessoesParadas& r) {
        if (r.terminadas == 0 && r.faltaMs < 0 && !r.semDireito.isEmpty())
            throw ErroBD(ErroBD::FicheiroBloqueado, r.semDireito).marcaDetalheVisivel();
    };
    SessoesParadas r = olha();
    if (vivos)
        *vivos = r.vivos;
    if (r.terminadas > 0)
        return Libertacao::Libertada;
    semDireito(r);
    if (r.faltaMs < 0)
        return r.livre ? Libertacao::Livre : Libertacao::Retida;
    // Rounded up to the second: the moment by which it is surely free.
    const QDateTime livre = Relogio::agora().addMSecs(r.faltaMs + 999);
    // Seen first now: the clerk is told when the record is free, rather
    // than kept waiting the whole bound.
    if (r.novas && recusa)
        throw ErroBD(ErroBD::FicheiroBloqueado, textoSessaoParada(livre)).marcaDetalheVisivel();
    if (!recusa && r.soAlheias)
        qInfo("%s", qUtf8Printable(QStringLiteral("%1 espera até %2 por um posto de trabalho que parece ter deixado "
                                                  "de responder a meio de uma gravação, e que este utilizador do "
                                                  "servidor não pode terminar: se então continuar parado, diz o que "
                                                  "fazer.")
                                       .arg(quem, momentoDito(livre, "às ", ""))));
    else if (!recusa)
        qInfo("%s", qUtf8Printable(QStringLiteral("%1 espera por um posto de trabalho que parece ter deixado de "
                                                  "responder a meio de uma gravação: o que ele retém fica livre "
                                                  "%2.")
                                       .arg(quem, momentoDito(livre, "às ", "a "))));
    // Seen before, by this station or another (or now, by a step that
    // waits): the rest is waited here, never more than the bound (and a
    // moment for the clocks), and the write runs again whatever the look
    // after it finds: the session ended, went on, or still holds the lock,
    // which its run then meets as any other.
    const QDeadlineTimer prazo(std::min<qint64>(r.faltaMs, Dialecto::limiteOciosa()) + 1000);
    while (r.terminadas == 0 && r.faltaMs >= 0 && !(recusa && r.novas) && !prazo.hasExpired()) {
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(1, std::min(r.faltaMs, prazo.remainingTime()))));
        r = olha();
        semDireito(r);
    }
    return Libertacao::Libertada;
}

} // namespace

SessoesParadas terminaSessoesParadas(const ErroBD& bloqueio)
{
    std::optional<QSqlDatabase> db = ligacaoDe(bloqueio);
    if (!db)
        return {};
    return comoQuemEntrou(*db, [&] {
        std::optional<QList<Titular>> donos;
        try {
            donos = titulares(*db, bloqueio);
        } catch (const ErroBD&) {
            // The locking message the write met says enough.
        }
        return donos ? julga(*db, *donos) : SessoesParadas();
    });
}

SessoesParadas terminaSessoesParadas(QSqlDatabase& db, const QList<Titular>& titulares)
{
    if (!db.isOpen() || !Dialecto::ligacaoServidor(db) || Dialecto::emTransaccao(db))
        return {};
    return comoQuemEntrou(db, [&] { return julga(db, titulares); });
}

QList<Titular> titularesDe(const ErroBD& bloqueio)
{
    std::optional<QSqlDatabase> db = ligacaoDe(bloqueio);
    if (!db)
        return {};
    try {
        return comoQuemEntrou(*db, [&] { return titulares(*db, bloqueio).value_or(QList<Titular>()); });
    } catch (const ErroBD& e) {
        // A session that could not take its role again is said.
        if (e.detalheVisivel())
            throw;
        return {};
    }
}

QList<Titular> titularesTabelas(QSqlDatabase& db, const QStringList& alteradas, const QStringList& escritas)
{
    const auto lista = [](const QStringList& nomes) {
        for (const QString& n : nomes)
            Sql::exigeIdentificador(n);
        return QStringLiteral("{%1}").arg(nomes.join(u','));
    };
    return comoQuemEntrou(
        db, [&] { return leTitulares(db, Dialecto::titularesTabelas(), {lista(alteradas), lista(escritas)}); });
}

QString textoSessaoParada(const QDateTime& livre)
{
    return QStringLiteral("O registo está retido por um posto que parece ter deixado de responder. "
                          "Fica livre %1: tente de novo a partir dessa hora.")
        .arg(momentoDito(livre, "às ", "a "));
}

QString textoTitulares(const QList<Titular>& titulares)
{
    const QDateTime agora = Relogio::agora();
    QStringList r;
    for (const Titular& t : titulares) {
        QString dito = t.retido.isEmpty() ? t.descricao : QStringLiteral("%1, pelo %2").arg(t.retido, t.descricao);
        if (t.transaccaoMs >= 0)
            dito += QStringLiteral(", numa transacção aberta ")
                    + momentoDito(agora.addMSecs(-t.transaccaoMs), "desde as ", "desde ");
        r << dito;
    }
    return r.join(QStringLiteral("; "));
}

QString textoOcultos(QSqlDatabase& db, const QList<Titular>& titulares)
{
    QStringList sessoes;
    QList<Titular> ocultos;
    for (const Titular& t : titulares)
        if (t.oculto) {
            sessoes << QStringLiteral("a sessão do %1").arg(t.descricao);
            ocultos << t;
        }
    if (ocultos.isEmpty())
        return {};
    std::pair<QString, QString> nomes{db.userName(), QString()};
    try {
        nomes = quemEDono(db);
    } catch (const ErroBD&) {
        // Said with the connection's user.
    }
    return QStringLiteral("O que é preciso está retido por um posto de trabalho (%1), e o servidor não mostra ao "
                          "utilizador %2 se está parado a meio de uma gravação, nem o deixa terminar essa sessão: %3, "
                          "ou terminá-la ele, se o posto deixou de responder.")
        .arg(sessoes.join(QStringLiteral("; ")), nomes.first, direitosEmFalta(papeisDe(ocultos), nomes.second));
}

QString momentoDito(const QDateTime& momento, const char* hoje, const char* outroDia)
{
    if (momento.date() == Relogio::hoje())
        return QString::fromUtf8(hoje) + momento.toString(QStringLiteral("hh:mm:ss"));
    return QString::fromUtf8(outroDia) + momento.toString(QStringLiteral("dd-MM-yyyy 'às' hh:mm:ss"));
}

bool libertaSessoesParadas(const ErroBD& bloqueio)
{
    PontoParagem::passa("paradas.olha");
    return liberta([&] { return terminaSessoesParadas(bloqueio); }, true, {}, nullptr) != Libertacao::Retida;
}

Libertacao esperaSessoesParadas(const ErroBD& bloqueio, const QString& quem, QList<Titular>* vivos)
{
    return liberta([&] { return terminaSessoesParadas(bloqueio); }, false, quem, vivos);
}

Libertacao esperaSessoesParadas(QSqlDatabase& db, const std::function<QList<Titular>()>& titulares,
                                const QString& quem, QList<Titular>* vivos)
{
    return liberta(
        [&]() -> SessoesParadas {
            try {
                return terminaSessoesParadas(db, titulares());
            } catch (const ErroBD& e) {
                // A session that could not take its role again stops the
                // step; a look that failed found nothing.
                if (e.detalheVisivel())
                    throw;
                return {};
            }
        },
        false, quem, vivos);
}
