#include "yearchange/TrincoServidor.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "core/Relogio.h"
#include "core/SessoesParadas.h"
#include "core/Sql.h"

#include <QDateTime>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace {

using Sessoes = QList<DialectoCorrida::Sessao>;

// How long a refused station watches a run none of whose sessions runs a
// statement, when one waits for its workstation in the middle of one (a
// copy's rows) or moved just before: a copy that goes on moves within it,
// however busy the machine; a stopped one never does.
constexpr int Observacao = 1000;
constexpr int EntreOlhares = 100;

bool algumaEmCurso(const Sessoes& s)
{
    return std::any_of(s.cbegin(), s.cend(), [](const DialectoCorrida::Sessao& x) { return x.emCurso; });
}

// How long ago the latest of the sessions moved.
qint64 semMovimentoMs(const Sessoes& s)
{
    return std::min_element(s.cbegin(), s.cend(), [](const auto& a, const auto& b) { return a.paradaMs < b.paradaMs; })
        ->paradaMs;
}

QStringList movimentos(const Sessoes& s)
{
    QStringList r;
    for (const DialectoCorrida::Sessao& x : s)
        r << x.movimento;
    return r;
}

// The refusal with what the server shows of the run holding the lock, on
// this workstation's clock: working while any of its sessions runs a
// statement or moves; else silent since the latest moment any of them
// moved, and free once the lock's own session has been idle the bound.
// None when the lock's holder is found gone (its session ended as it was
// asked: it leaves the server's list of sessions a moment before it lets go
// of its locks): the lock is to be tried again.
std::optional<QString> recusaDita(QSqlDatabase& db, const QString& nome, const QString& recusa, int limite)
{
    const QString trabalha = recusa + QStringLiteral(" Está agora a trabalhar no servidor.");
    const auto doTrinco = [](const Sessoes& s) {
        return std::find_if(s.cbegin(), s.cend(), [](const DialectoCorrida::Sessao& x) { return x.trinco; });
    };
    const Sessoes primeiras = DialectoCorrida::sessoes(db, nome);
    if (doTrinco(primeiras) == primeiras.cend())
        return std::nullopt;
    // Its state not shown to this role (another user's).
    if (doTrinco(primeiras)->estado.isEmpty())
        return recusa;
    if (algumaEmCurso(primeiras))
        return trabalha;
    Sessoes ultimas = primeiras;
    const bool aMeio = std::any_of(primeiras.cbegin(), primeiras.cend(),
                                   [](const DialectoCorrida::Sessao& x) { return x.esperaPosto; });
    if (aMeio || semMovimentoMs(primeiras) < Observacao) {
        QElapsedTimer olhar;
        olhar.start();
        while (olhar.elapsed() < Observacao) {
            QThread::msleep(EntreOlhares);
            ultimas = DialectoCorrida::sessoes(db, nome);
            if (doTrinco(ultimas) == ultimas.cend())
                return std::nullopt;
            if (algumaEmCurso(ultimas) || movimentos(ultimas) != movimentos(primeiras))
                return trabalha;
        }
    }
    const QDateTime agora = Relogio::agora();
    const QString calada =
        QStringLiteral(" Sem sinal dele desde ") + momentoDito(agora.addMSecs(-semMovimentoMs(ultimas)), "as ", "");
    // Past the bound, the lock's holder is none that gives it up (an older
    // release's): when it frees the lock is not known.
    const qint64 trinco = doTrinco(ultimas)->paradaMs;
    if (trinco > limite + 1000)
        return recusa + calada + u'.';
    // Told by the second it is free by, never one before.
    return recusa + calada + QStringLiteral("; se assim continuar, fica livre ")
           + momentoDito(agora.addMSecs(limite - trinco + 999), "às ", "a ") + u'.';
}

// How long the lock is tried again while its holder is found gone: an ended
// session lets go of its locks within moments of leaving the list.
constexpr int TentativasIda = 2000;
constexpr int EntreTentativas = 20;

// A copy's work grows with the database it copies: the server reads each
// page of it and writes it twice (its log and the new files), which a plain
// disk does at a hundred megabytes a second and more. A second a megabyte
// leaves it a hundred times that; a copy slower still is taken for held
// (nothing else holds one up: it waits for no session's signal, and for a
// lock on its database as long as any lock is waited for).
constexpr qint64 MsPorMegabyte = 1000;

// Sessions described for a person, each with `desde` and since when (when
// the server shows it).
QString descritas(const QList<DialectoCorrida::Retida>& sessoes, const QString& desde)
{
    const QDateTime agora = Relogio::agora();
    QStringList r;
    for (const DialectoCorrida::Retida& s : sessoes)
        r << (s.paradaMs < 0 ? s.descricao
                             : s.descricao + desde + momentoDito(agora.addMSecs(-s.paradaMs), "desde as ", "desde "));
    return r.join(QStringLiteral("; "));
}

const QString Termine =
    QStringLiteral("Termine essas sessões no servidor (ou feche os programas que as abriram) e abra o ano de novo.");

// The sessions holding a database, as far as the server shows them.
QList<DialectoCorrida::Retida> detentoras(QSqlDatabase& db, const QString& base)
{
    try {
        return DialectoCorrida::detentoras(db, base);
    } catch (const ErroBD&) {
        return {};
    }
}

// A step that waited for the holders of its database: those still holding
// it.
QString tomada(const QString& passo, const QString& base, const QList<DialectoCorrida::Retida>& detentoras)
{
    const QString inicio = QStringLiteral("A abertura do novo ano parou: o servidor não pôde %1").arg(passo);
    if (detentoras.isEmpty())
        return inicio + QStringLiteral(", porque outra sessão tinha a base de dados %1 tomada. Abra o ano de novo.")
                            .arg(base);
    return inicio
           + QStringLiteral(", porque outras sessões têm a base de dados %1 tomada: %2. ")
                 .arg(base, descritas(detentoras, QStringLiteral(", com uma transacção aberta ")))
           + Termine;
}

// A step the server did not finish within its bound. A drop waits for every
// session of the server to take up a signal, which one waiting for its
// workstation in the middle of a statement does not until it moves: those
// waiting so since before the step began hold it. Any other step waits for
// no session but its database's holders (tomada).
QString retencao(QSqlDatabase& db, const QString& passo, qint64 limite, qint64 desde, bool apaga)
{
    const QString inicio = QStringLiteral("A abertura do novo ano parou: o servidor não acabou de %1 em %2 segundos")
                               .arg(passo)
                               .arg((limite + 999) / 1000);
    if (!apaga)
        return inicio + QStringLiteral(". Abra o ano de novo; se voltar a acontecer, veja no registo do servidor o que "
                                       "o atrasou.");
    QList<DialectoCorrida::Retida> retidas;
    try {
        retidas = DialectoCorrida::retidas(db, desde);
    } catch (const ErroBD&) {
        // Said without them.
    }
    if (retidas.isEmpty())
        return inicio + QStringLiteral(". Abra o ano de novo; se voltar a acontecer, o registo do servidor diz que "
                                       "processo o retém.");
    return inicio
           + QStringLiteral(", retido por sessões que esperam pelo seu posto de trabalho a meio de uma instrução: %1. ")
                 .arg(descritas(retidas, QStringLiteral(", parado ")))
           + Termine;
}

} // namespace

TrincoServidor::TrincoServidor(QSqlDatabase& manutencao, const QString& nome, const QString& recusa)
    : db_(manutencao), limite_(Dialecto::limiteOciosaLongaMs())
{
    DialectoCorrida::Trinco t = DialectoCorrida::toma(db_, nome, limite_);
    QElapsedTimer tentativas;
    tentativas.start();
    while (!t.tomado) {
        PontoParagem::passa("trinco.recusado");
        const std::optional<QString> dita = recusaDita(db_, nome, recusa, limite_);
        if (dita)
            throw ErroBD(ErroBD::ChamadaInvalida, *dita);
        // Its holder gone, and still not let go after a while: said plainly.
        if (tentativas.elapsed() >= TentativasIda)
            throw ErroBD(ErroBD::ChamadaInvalida, recusa);
        QThread::msleep(EntreTentativas);
        t = DialectoCorrida::toma(db_, nome, limite_);
    }
    processo_ = Dialecto::processoServidor(db_);
    desde_.start();
    const QString marca = DialectoCorrida::marca(db_, nome);
    if (t.deixadas > 0) {
        const QStringList alheias = DialectoCorrida::terminaOutras(db_, nome, marca);
        if (!alheias.isEmpty())
            throw ErroBD(ErroBD::ChamadaInvalida,
                         QStringLiteral("A abertura do novo ano que outro posto deixou a meio ainda tem no servidor "
                                        "sessões que o utilizador %1 não pode terminar: %2. Que o administrador do "
                                        "servidor as termine, ou que abra o ano o utilizador que as abriu.")
                             .arg(db_.userName(), alheias.join(QStringLiteral("; "))));
    }
    marca_.emplace(marca);
}

bool TrincoServidor::confirma()
{
    // Another session answering is the server's word that the lock's ended;
    // none (the line down) says nothing of it.
    const int agora = Dialecto::processoServidor(db_);
    perdido_ = agora != 0 && agora != processo_;
    return processo_ != 0 && agora == processo_;
}

bool TrincoServidor::devido() const { return desde_.elapsed() >= std::min(1000, limite_ / 4); }

ErroBD TrincoServidor::abandonada(const QString& ano) const
{
    const QString dada = QStringLiteral("A abertura do novo ano foi interrompida: o servidor deu-a por abandonada, sem "
                                        "sinal deste posto de trabalho durante %1 segundos")
                             .arg(limite_ / 1000);
    if (ano.isEmpty())
        return ErroBD(ErroBD::SemLigacaoServidor, dada + QStringLiteral(". Abra o ano de novo."));
    return ErroBD(ErroBD::SemLigacaoServidor,
                  dada + QStringLiteral(", e outro posto de trabalho abriu entretanto o ano %1. Desta abertura nada "
                                        "ficou no servidor.")
                             .arg(ano));
}

void TrincoServidor::toca()
{
    if (devido()) {
        Sql::executa(db_, QStringLiteral("SELECT 1"));
        desde_.start();
    }
    if (!confirma())
        throw abandonada();
}

void TrincoServidor::mantem()
{
    if (!devido())
        return;
    try {
        Sql::executa(db_, QStringLiteral("SELECT 1"));
    } catch (const ErroBD&) {
        // The step's end finds the session gone (toca).
    }
    desde_.start();
}

bool TrincoServidor::nosso()
{
    try {
        Sql::executa(db_, QStringLiteral("SELECT 1"));
        desde_.start();
    } catch (const ErroBD&) {
        return false;
    }
    return confirma();
}

void TrincoServidor::passo(Passo tipo, const QString& passo, const QString& base, const std::function<void()>& faz)
{
    const bool copia = tipo == Passo::Copia;
    const qint64 limite =
        DialectoCorrida::limitaPassos(db_, limite_, copia ? base : QString(), copia ? MsPorMegabyte : 0);
    desde_.start();
    if (!confirma())
        throw abandonada();
    QElapsedTimer tempo;
    tempo.start();
    try {
        faz();
    } catch (const ErroBD& e) {
        // Waited for a lock as long as any lock is waited for, or past its
        // bound: by its database's holders when any is left (a lock is
        // waited for before anything else), by its own work or every
        // session's signal else.
        const bool bloqueio = !e.ligacaoBloqueada().isEmpty();
        if (!bloqueio && tempo.elapsed() < limite)
            throw;
        const QList<DialectoCorrida::Retida> tem = detentoras(db_, base);
        if (bloqueio || !tem.isEmpty()) {
            retida_ = base;
            throw ErroBD(ErroBD::ChamadaInvalida, tomada(passo, base, tem));
        }
        retidoNoLimite_ = true;
        throw ErroBD(ErroBD::ChamadaInvalida, retencao(db_, passo, limite, tempo.elapsed(), tipo == Passo::Apaga));
    }
}

bool TrincoServidor::apagavel(const QString& base) const
{
    return !retidoNoLimite_ && base.compare(retida_, Qt::CaseInsensitive) != 0;
}
