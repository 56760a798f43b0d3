#include "core/ActualizacaoLinhas.h"

#include "core/Dialecto.h"
#include "core/DialectoMudanca.h"
#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "core/SessoesParadas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <iterator>
#include <limits>
#include <optional>

namespace ActualizacaoLinhas {

namespace {

struct Tabela {
    const char* nome;
    const char* codigo; // the heading code, in capitals
    // What finds a row: the documents' key; a sheet line has none but the
    // engine's row number.
    const char* chave;
};

constexpr Tabela Tabelas[] = {{"movfolha", "conta", "rowid"}, {"movfor", "rubrica", "record"}};

// How long a batch the stations keep held is tried again.
constexpr int PrazoLote = 10000;

// The names of a table as they go into its statements, checked first.
struct Nomes {
    QString tabela, codigo, chave;
};

Nomes nomes(const Tabela& t)
{
    Nomes n{QLatin1String(t.nome), QLatin1String(t.codigo), QLatin1String(t.chave)};
    for (const QString& nome : {n.tabela, n.codigo, n.chave})
        Sql::exigeIdentificador(nome);
    return n;
}

// The rows of a table still to put right: "|| ''" compares the codes with
// regard to case on both engines (the result is no column, so neither
// NOCASE nor citext applies).
QString aAcertar(const Nomes& n)
{
    return QStringLiteral("(Portaria IS NULL OR %1 || '' <> ucase(%1))").arg(n.codigo);
}

// A batch walks the table in the order of its key, from past the last key
// of the batch before (`depois`), among the rows the table held at the start
// (key up to `ultima`): the key of the last row of the batch, found first,
// then those rows put right. A row a station changed since is put right as
// the station left it, or left alone when it needs nothing any more: its
// flag kept once set, its code in capitals. So no batch reads again what
// one before it passed, and each holds Lote rows at most.
struct InstrucoesLote {
    QString limite;
    QString acerto;
};

InstrucoesLote loteSql(const Tabela& t)
{
    const Nomes n = nomes(t);
    return {QStringLiteral("SELECT max(%1) FROM (SELECT %1 FROM %2 WHERE %1 > ? AND %1 <= ? AND %3 ORDER BY %1 "
                           "LIMIT ?) AS lote")
                .arg(n.chave, n.tabela, aAcertar(n)),
            QStringLiteral("UPDATE %1 SET Portaria = coalesce(Portaria, 0), %2 = ucase(%2) WHERE %3 > ? AND %3 <= ? "
                           "AND %4")
                .arg(n.tabela, n.codigo, n.chave, aAcertar(n))};
}

// The batch in a transaction of its own; the last key it reached, or none
// when no row is left to put right.
std::optional<qint64> lote(QSqlDatabase& db, const InstrucoesLote& sql, qint64 depois, qint64 ultima)
{
    std::optional<qint64> ate;
    const auto corre = [&] {
        const QVariant limite = Sql::valor(db, sql.limite, {depois, ultima, Lote});
        if (limite.isNull())
            return;
        ate = limite.toLongLong();
        Sql::executa(db, sql.acerto, {depois, *ate});
    };
    if (Dialecto::de(db).motor() != Dialecto::Motor::PostgreSQL) {
        Transacao t(db);
        corre();
        t.commit();
        return ate;
    }
    // Read committed (DialectoMudanca): a station's save that holds a row
    // is waited for, and its row then put right as it left it.
    DialectoMudanca::emTransaccao(db, corre, QStringLiteral("Perdeu-se a ligação ao servidor."));
    return ate;
}

// Why the rows were not all put right, for the user; the engine's own
// words go to the log.
QString causa(const ErroBD& e)
{
    if (e.numero() == ErroBD::FicheiroBloqueado && !e.detalheVisivel())
        return QStringLiteral("os postos de trabalho retiveram alguns deles durante %1 segundos")
            .arg(PrazoLote / 1000);
    if (e.numero() == ErroBD::SemLigacaoServidor)
        return QStringLiteral("perdeu-se a ligação ao servidor");
    if (e.detalheVisivel())
        return e.detalhe();
    qWarning("Acerto de registos da actualização: erro %d: %s", e.numero(), qUtf8Printable(e.detalhe()));
    return QStringLiteral("a base de dados recusou a alteração (erro %1)").arg(e.numero());
}

// The last key of the rows the table holds now; none when it holds none, or
// when the year lacks it (nothing to put right).
QVariant ultimaChave(QSqlDatabase& db, const Tabela& t)
{
    const Nomes n = nomes(t);
    if (Dialecto::de(db).tabela(db, n.tabela).isEmpty())
        return {};
    return Sql::valor(db, QStringLiteral("SELECT max(%1) FROM %2").arg(n.chave, n.tabela));
}

void acerta(QSqlDatabase& db, const Tabela& t, const QVariant& ultima)
{
    if (ultima.isNull())
        return;
    const InstrucoesLote sql = loteSql(t);
    qint64 depois = std::numeric_limits<qint64>::min();
    for (;;) {
        std::optional<qint64> ate;
        QDeadlineTimer prazo(PrazoLote);
        for (int vez = 0;; ++vez) {
            try {
                ate = lote(db, sql, depois, ultima.toLongLong());
                break;
            } catch (const ErroBD& e) {
                if (e.numero() != ErroBD::FicheiroBloqueado && !e.repetir())
                    throw;
                // A row a stalled session holds, judged as a save judges it
                // (SessoesParadas): waited for to the bound and ended, and
                // the batch's tries count anew.
                if (!e.ligacaoBloqueada().isEmpty()
                    && esperaSessoesParadas(e, QStringLiteral("O acerto de registos da actualização"))
                           == Libertacao::Libertada) {
                    prazo = QDeadlineTimer(PrazoLote);
                    continue;
                }
                if (prazo.hasExpired()) {
                    // Held by a session whose state the server does not
                    // show the user: which right he lacks.
                    const QString ocultos =
                        e.ligacaoBloqueada().isEmpty() ? QString() : textoOcultos(db, titularesDe(e));
                    if (!ocultos.isEmpty())
                        throw ErroBD(ErroBD::FicheiroBloqueado, ocultos).marcaDetalheVisivel();
                    throw;
                }
            }
            // The stations' saves that held the rows go first.
            PontoParagem::passa("actualizacao.lote.repete");
            QThread::msleep(static_cast<unsigned long>(50 + QRandomGenerator::global()->bounded(50 + 50 * qMin(vez, 4))));
        }
        if (!ate)
            return;
        depois = *ate;
        PontoParagem::passa("actualizacao.lote");
    }
}

// The rows of `t` not all put right, in the user's words.
ErroBD falha(const Tabela& t, const ErroBD& e)
{
    return ErroBD(e.numero(),
                  QStringLiteral("A estrutura do ano ficou actualizada, mas parte dos registos de %1 ficou por "
                                 "acertar (o campo Portaria vazio, ou o código da rubrica com minúsculas): %2. "
                                 "Repita a actualização, que acerta os que faltam.")
                      .arg(QLatin1String(t.nome), causa(e)))
        .marcaDetalheVisivel();
}

} // namespace

Limites limites(QSqlDatabase& db)
{
    static_assert(std::tuple_size_v<Limites> == std::size(Tabelas));
    Limites r;
    for (std::size_t i = 0; i < r.size(); ++i) {
        try {
            r[i] = ultimaChave(db, Tabelas[i]);
        } catch (const ErroBD& e) {
            throw falha(Tabelas[i], e);
        }
    }
    return r;
}

void acerta(QSqlDatabase& db, const Limites& limites)
{
    for (std::size_t i = 0; i < limites.size(); ++i) {
        try {
            acerta(db, Tabelas[i], limites[i]);
        } catch (const ErroBD& e) {
            throw falha(Tabelas[i], e);
        }
    }
}

} // namespace ActualizacaoLinhas
