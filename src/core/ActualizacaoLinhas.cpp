#include "core/ActualizacaoLinhas.h"

#include "core/Dialecto.h"
#include "core/DialectoMudanca.h"
#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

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

// One batch: the first rows still to put right of those the table held at
// the start (key up to `ultima`). A row a station changed since the batch
// found it is put right as the station left it: its flag kept once set, its
// code in capitals. "|| ''" compares the codes with regard to case on both
// engines: the result is no column, so neither NOCASE nor citext applies.
QString loteSql(const Tabela& t)
{
    return QStringLiteral("UPDATE %1 SET Portaria = coalesce(Portaria, 0), %2 = ucase(%2) WHERE %3 IN "
                          "(SELECT %3 FROM %1 WHERE %3 <= ? AND (Portaria IS NULL OR %2 || '' <> ucase(%2)) LIMIT ?)")
        .arg(QLatin1String(t.nome), QLatin1String(t.codigo), QLatin1String(t.chave));
}

// The batch in a transaction of its own; the rows it changed.
int lote(QSqlDatabase& db, const QString& sql, qint64 ultima)
{
    int feitas = 0;
    const auto corre = [&] { feitas = Sql::executa(db, sql, {ultima, Lote}).numRowsAffected(); };
    if (Dialecto::de(db).motor() != Dialecto::Motor::PostgreSQL) {
        Transacao t(db);
        corre();
        t.commit();
        return feitas;
    }
    // Read committed (DialectoMudanca): a station's save that holds a row
    // is waited for, and its row then put right as it left it.
    DialectoMudanca::emTransaccao(db, corre, QStringLiteral("Perdeu-se a ligação ao servidor."));
    return feitas;
}

// Why the rows were not all put right, for the user; the engine's own
// words go to the log.
QString causa(const ErroBD& e)
{
    if (e.numero() == ErroBD::FicheiroBloqueado)
        return QStringLiteral("os postos de trabalho retiveram alguns deles durante %1 segundos")
            .arg(PrazoLote / 1000);
    if (e.numero() == ErroBD::SemLigacaoServidor)
        return QStringLiteral("perdeu-se a ligação ao servidor");
    if (e.detalheVisivel())
        return e.detalhe();
    qWarning("Acerto de registos da actualização: erro %d: %s", e.numero(), qPrintable(e.detalhe()));
    return QStringLiteral("a base de dados recusou a alteração (erro %1)").arg(e.numero());
}

void acerta(QSqlDatabase& db, const Tabela& t)
{
    const QString tabela = Dialecto::de(db).tabela(db, QLatin1String(t.nome));
    if (tabela.isEmpty())
        return;
    const QVariant ultima =
        Sql::valor(db, QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(t.chave), tabela));
    if (ultima.isNull())
        return;
    const QString sql = loteSql(t);
    for (;;) {
        int feitas = 0;
        const QDeadlineTimer prazo(PrazoLote);
        for (int vez = 0;; ++vez) {
            try {
                feitas = lote(db, sql, ultima.toLongLong());
                break;
            } catch (const ErroBD& e) {
                if ((e.numero() != ErroBD::FicheiroBloqueado && !e.repetir()) || prazo.hasExpired())
                    throw;
            }
            // The stations' saves that held the rows go first.
            QThread::msleep(static_cast<unsigned long>(50 + QRandomGenerator::global()->bounded(50 + 50 * qMin(vez, 4))));
        }
        if (feitas == 0)
            return;
        PontoParagem::passa("actualizacao.lote");
    }
}

} // namespace

void acerta(QSqlDatabase& db)
{
    for (const Tabela& t : Tabelas) {
        try {
            acerta(db, t);
        } catch (const ErroBD& e) {
            throw ErroBD(e.numero(),
                         QStringLiteral("A estrutura do ano ficou actualizada, mas parte dos registos de %1 ficou por "
                                        "acertar (o campo Portaria vazio, ou o código da rubrica com minúsculas): %2. "
                                        "Repita a actualização, que acerta os que faltam.")
                             .arg(QLatin1String(t.nome), causa(e)))
                .marcaDetalheVisivel();
        }
    }
}

} // namespace ActualizacaoLinhas
