#include "core/Transacao.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Pq.h"
#include "core/Sql.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

thread_local quint64 confirmadas = 0;

bool noServidor(const QSqlDatabase& db) { return Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL; }

// How long the server is asked what became of a commit cut off on its way,
// and how long a transaction it still shows running is left to end on its
// own before its session is ended, which settles it either way.
std::atomic<int> esperaDesfecho{5000};
constexpr int EsperaSessaoAntiga = 500;
// The least libpq waits for an attempt to connect, in seconds.
constexpr int TentativaMinima = 2;

enum class Desfecho { Feita, NaoFeita, Incerta };

// What the server made of the transaction `id`, run by its process
// `processo` on a session now lost, on the server whose identity its start
// returned (`servidor`), which wrote `marca` with its commit (0: none):
// asked on the connection opened again. A server that holds the mark holds
// the write. Only the server that ran it knows whether it was made: another
// one at the address (a copy of the cluster ahead of it or behind it, a
// standby promoted, the same cluster started again) may have given that id
// to a transaction of its own, whatever it says of it.
Desfecho desfecho(QSqlDatabase& db, const QByteArray& id, const QByteArray& servidor, int processo, qint64 marca)
{
    QVariantList pergunta{QString::fromLatin1(servidor), QString::fromLatin1(id.isEmpty() ? "0" : id.constData())};
    if (marca != 0)
        pergunta << QString::number(marca);
    const QString sql = Dialecto::desfechoTransaccao(marca != 0);
    const QDeadlineTimer prazo(esperaDesfecho.load());
    const QDeadlineTimer paraTerminar(EsperaSessaoAntiga);
    // An attempt to connect over a silent line waits its whole timeout,
    // which libpq counts in whole seconds, 2 at least, and may end up to a
    // second early: each gets what is left of the wait, rounded down (from
    // nanoseconds: milliseconds come rounded up), and none begins once what
    // is left is shorter than the least it may wait, which it could outlast.
    // Quick ones (the server refusing while it starts) go on until then; a
    // session open again is asked until the wait's end. The connection's own
    // timeout comes back after.
    const auto esperaLigacao = [&] { return int(std::max<qint64>(prazo.remainingTimeNSecs(), 0) / 1000000000); };
    struct EsperaLigacao {
        QSqlDatabase& db;
        const int antes;
        ~EsperaLigacao() { Dialecto::defineEsperaLigacao(db, antes); }
    } repoe{db, Dialecto::defineEsperaLigacao(db, esperaLigacao())};
    for (;;) {
        PontoParagem::passa("transacao.desfecho");
        const PGconn* c = Dialecto::ligacaoServidor(db);
        const bool aberta = c && pq::PQstatus(c) == CONNECTION_OK;
        if (prazo.hasExpired() || (!aberta && esperaLigacao() < TentativaMinima))
            return Desfecho::Incerta;
        try {
            Dialecto::defineEsperaLigacao(db, esperaLigacao());
            // The lost session is left to finish a commit it received.
            Ligacao::retoma(db, Ligacao::SessaoPerdida::Deixa);
            QSqlQuery resposta = Sql::executa(db, sql, pergunta);
            if (!resposta.next())
                return Desfecho::Incerta;
            const QString estado = Sql::texto(resposta.value(0));
            if (Sql::sim(resposta.value(1)) || estado == QLatin1String("committed"))
                return Desfecho::Feita;
            if (estado == QLatin1String("aborted"))
                return Desfecho::NaoFeita;
            // Another server (null) without the mark, or an answer the
            // program does not know.
            if (estado != QLatin1String("in progress"))
                return Desfecho::Incerta;
            // The server has not yet seen that its client is gone (the
            // network, not the server, cut it). A commit it received runs to
            // its end; one it did not waits for nothing.
            if (paraTerminar.hasExpired() && processo != 0)
                Ligacao::terminaSessao(db, processo);
        } catch (const ErroBD& e) {
            if (e.numero() != ErroBD::SemLigacaoServidor)
                return Desfecho::Incerta;
        }
        QThread::msleep(50);
    }
}

// A statement on the server's own connection; the failure as the program's
// error. Its result for the caller to read and clear.
PGresult* executaServidor(QSqlDatabase& db, const char* sql)
{
    PGconn* c = Dialecto::ligacaoServidor(db);
    if (!c)
        throw ErroBD(ErroBD::SemLigacaoServidor, Dialecto::textoLigacaoPerdida());
    return Dialecto::exigeCorrido(db, c, pq::PQexec(c, sql));
}

} // namespace

quint64 transacoesConfirmadas() { return confirmadas; }

ErroBD Transacao::nadaComecado(const ErroBD& erro)
{
    const QString nada = Dialecto::textoNadaGravado().section(u'\n', 1);
    if (erro.numero() != ErroBD::SemLigacaoServidor || erro.detalhe().endsWith(nada))
        return erro;
    if (erro.detalhe() == Dialecto::textoLigacaoPerdida())
        return ErroBD(erro.numero(), Dialecto::textoNadaGravado());
    return ErroBD(erro.numero(), erro.detalhe() + u'\n' + nada);
}

namespace {

// A write's first step, on a server connection that may have to be opened
// again.
template <class F>
void aoComecar(F&& passo)
{
    try {
        passo();
    } catch (const ErroBD& e) {
        if (e.numero() != ErroBD::SemLigacaoServidor)
            throw;
        throw Transacao::nadaComecado(e);
    }
}

} // namespace

Transacao::Transacao(QSqlDatabase& db, Modo modo, Passo passo) : db_(db), modo_(modo), passo_(passo)
{
    if (modo == Modo::Leitura) {
        // A server's connection dropped since the last statement is opened again.
        Ligacao::retoma(db_);
    } else {
        // A write wants the larger page cache from its first row (and a
        // dropped server connection opened again).
        aoComecar([this] { Ligacao::completa(db_); });
    }
    comeca();
}

Transacao::Transacao(QSqlDatabase& db, Inicio inicio) : db_(db), modo_(Modo::Escrita)
{
    aoComecar([this] { Ligacao::completa(db_); });
    if (inicio == Inicio::Junto && noServidor(db_))
        porComecar_ = true;
    else
        comeca();
}

void Transacao::comeca()
{
    porComecar_ = false;
    if (!noServidor(db_)) {
        Sql::executa(db_, Dialecto::inicioFicheiro(modo_ == Modo::Escrita));
        activa_ = true;
        return;
    }
    // A server's write fails on a conflict with another station's
    // (ErroBD::repetir) rather than let a guard's reading go stale.
    try {
        comecaServidor();
    } catch (const ErroBD& e) {
        // Nothing was done in it yet: a session found gone at its first
        // statement is opened again and the transaction begun there.
        if (e.numero() != ErroBD::SemLigacaoServidor)
            throw;
        if (modo_ == Modo::Leitura) {
            Ligacao::retoma(db_);
            comecaServidor();
        } else {
            aoComecar([this] {
                Ligacao::retoma(db_);
                comecaServidor();
            });
        }
    }
    Ligacao::marcaTransaccao(db_, modo_ == Modo::Leitura ? Ligacao::Transaccao::Leitura : Ligacao::Transaccao::Escrita);
    activa_ = true;
}

void Transacao::comecadaJunta(int processo)
{
    porComecar_ = false;
    activa_ = true;
    processo_ = processo;
    Ligacao::marcaTransaccao(db_, Ligacao::Transaccao::Escrita);
}

void Transacao::inicioPerdido()
{
    porComecar_ = true;
    activa_ = false;
    id_.clear();
    servidor_.clear();
    processo_ = 0;
    marca_ = 0;
    Ligacao::marcaTransaccao(db_, Ligacao::Transaccao::Nenhuma);
}

void Transacao::terminada()
{
    activa_ = false;
    Ligacao::marcaTransaccao(db_, Ligacao::Transaccao::Nenhuma);
}

void Transacao::confirmadaJunta()
{
    terminada();
    ++confirmadas;
}

void Transacao::exigeSemFalha() const
{
    PGconn* c = Dialecto::ligacaoServidor(db_);
    if (c && pq::PQstatus(c) == CONNECTION_OK && pq::PQtransactionStatus(c) == PQTRANS_INERROR)
        throw ErroBD(ErroBD::ProblemaBaseDados,
                     QStringLiteral("A transacção falhou antes de ser confirmada: nada foi gravado."));
}

// The server's identity is read by a session's first write only: reading it
// costs the server its control file, twice, and a session stays on one
// server. Whether the year keeps marks is asked again by each write of a
// session whose year kept none (a look at the catalogue, in the same round
// trip): the upgrade, run on another connection, makes their table while
// the session lives.
QStringList Transacao::inicioServidor() const
{
    const bool identidade = Ligacao::identidadeServidor(db_).isEmpty();
    return Dialecto::inicioEscritaServidor(identidade, identidade || !Ligacao::marcasServidor(db_));
}

void Transacao::identificada(const PGresult* r)
{
    if (pq::PQresultStatus(r) != PGRES_TUPLES_OK || pq::PQntuples(r) != 1 || pq::PQnfields(r) != 3)
        return;
    id_ = QByteArray(pq::PQgetvalue(r, 0, 0));
    servidor_ = pq::PQgetisnull(r, 0, 1) ? Ligacao::identidadeServidor(db_) : QByteArray(pq::PQgetvalue(r, 0, 1));
    if (!pq::PQgetisnull(r, 0, 2))
        Ligacao::guardaIdentidadeServidor(db_, servidor_, qstrcmp(pq::PQgetvalue(r, 0, 2), "t") == 0);
}

bool Transacao::marcaEmFalta() const
{
    // A session found lost already has nothing to mark: its commit goes
    // alone, and fails as such.
    const PGconn* c = Dialecto::ligacaoServidor(db_);
    return marca_ == 0 && modo_ == Modo::Escrita && c && pq::PQstatus(c) == CONNECTION_OK
           && Ligacao::marcasServidor(db_);
}

std::optional<qint64> Transacao::tomaMarca()
{
    if (!marcaEmFalta())
        return std::nullopt;
    // Drawn from the system's source: no other write, on this server or on
    // any copy of it, draws the same.
    while (marca_ == 0)
        marca_ = qint64(QRandomGenerator::system()->generate64());
    return marca_;
}

void Transacao::comecaServidor()
{
    // On the session as it is now: one opened again reads its server's
    // identity afresh.
    QStringList inicio = modo_ == Modo::Escrita ? inicioServidor()
                                                : QStringList{Dialecto::inicioLeituraServidor()};
    // In the start's own text, before the write's id is read (its answer
    // the last): no round trip of its own.
    if (passo_ == Passo::Longo)
        inicio.insert(1, Dialecto::limiteOciosaLonga());
    PGresult* r = nullptr;
    try {
        r = executaServidor(db_, inicio.join(QStringLiteral("; ")).toUtf8().constData());
    } catch (const ErroBD&) {
        // Begun, and its id not had: nothing to keep open.
        PGconn* c = Dialecto::ligacaoServidor(db_);
        if (c && pq::PQstatus(c) == CONNECTION_OK && pq::PQtransactionStatus(c) != PQTRANS_IDLE)
            pq::PQclear(pq::PQexec(c, "ROLLBACK"));
        throw;
    }
    identificada(r);
    pq::PQclear(r);
    processo_ = pq::PQbackendPID(Dialecto::ligacaoServidor(db_));
}

Transacao::~Transacao()
{
    if (!activa_)
        return;
    if (noServidor(db_)) {
        // A connection the server dropped has nothing left to roll back.
        PGconn* c = Dialecto::ligacaoServidor(db_);
        if (c && pq::PQstatus(c) == CONNECTION_OK && pq::PQtransactionStatus(c) != PQTRANS_IDLE)
            pq::PQclear(pq::PQexec(c, "ROLLBACK"));
        Ligacao::marcaTransaccao(db_, Ligacao::Transaccao::Nenhuma);
    } else if (db_.isOpen()) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transacao::commit()
{
    // A joined start never sent: nothing was run in it, nothing to commit.
    if (porComecar_) {
        porComecar_ = false;
        return;
    }
    if (noServidor(db_)) {
        // A write's mark goes with its commit, in the commit's round trip,
        // which LeiturasJuntas makes (and counts).
        if (marcaEmFalta()) {
            LeiturasJuntas(db_, *this).correEConfirma();
            return;
        }
        confirmaServidor();
    } else {
        // A commit the file refuses (busy) leaves the transaction open, for
        // the guard to roll back.
        Sql::executa(db_, QStringLiteral("COMMIT"));
        activa_ = false;
    }
    ++confirmadas;
}

void Transacao::confirmaServidor()
{
    // A statement that failed inside the transaction left it refusing every
    // command but its end, and its COMMIT would roll it back while reporting
    // success.
    exigeSemFalha();
    std::optional<ErroBD> erro;
    try {
        pq::PQclear(executaServidor(db_, "COMMIT"));
    } catch (const ErroBD& e) {
        erro = e;
    }
    // Made or failed, the transaction is over on the server: a failed
    // COMMIT ends it as a rollback does, and a lost session took it along.
    terminada();
    if (!erro)
        return;
    if (erro->numero() != ErroBD::SemLigacaoServidor)
        throw *erro;
    // A read has read all it was to read; it had nothing to write.
    if (modo_ == Modo::Leitura)
        return;
    desfechoPerdido();
}

int Transacao::defineEsperaDesfecho(int ms) { return esperaDesfecho.exchange(ms); }

int Transacao::esperaDesfechoMs() { return esperaDesfecho.load(); }

void Transacao::desfechoPerdido()
{
    terminada();
    // Without its id (its start's answer lost too) only its mark can tell.
    const bool perguntavel = marca_ != 0 || !(id_.isEmpty() || servidor_.isEmpty());
    switch (perguntavel ? desfecho(db_, id_, servidor_, processo_, marca_) : Desfecho::Incerta) {
    case Desfecho::Feita:
        return;
    case Desfecho::NaoFeita:
        throw ErroBD(ErroBD::SemLigacaoServidor, Dialecto::textoNadaGravado());
    case Desfecho::Incerta:
        break;
    }
    throw ErroBD(ErroBD::SemLigacaoServidor, Dialecto::textoGravacaoIncerta());
}
