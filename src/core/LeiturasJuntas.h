#pragma once

#include "core/InstrucaoDirecta.h"
#include "core/Transacao.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <cstddef>
#include <functional>
#include <vector>

// Several reads run as one, each statement's rows handed to its own function,
// the statements in the order they were joined. On a server they are sent
// together, in one pipeline: the whole costs one round trip, and the server
// runs each statement while the program takes the rows of the one before. On
// a file each runs in turn. The reads are independent of each other's rows,
// and none writes (a write is refused), unless the writes are let in
// (Escritas::NaTransaccao): then a save's guards and writes go in one round
// trip, inside its transaction, each statement seeing those before it. A
// failure throws ErroBD after the rows of the reads before it were handed
// over, with the connection ready for the next statement (in a transaction,
// only for its end).
// Part of the binding layer: the pipeline is libpq's own, and its calls
// stay here; the statements are the callers' and the same on both engines.
//
//     LeiturasJuntas juntas(db);
//     juntas.junta(QStringLiteral("SELECT conta, SUM(valor) FROM movplano GROUP BY conta"), {},
//                  [&](const InstrucaoDirecta& q) { ... });
//     juntas.junta(QStringLiteral("SELECT codigo, titulo FROM plano WHERE tipoconta = ?"), {tipo},
//                  [&](const InstrucaoDirecta& q) { ... });
//     juntas.corre();
//
// A save's transaction begun with Transacao::Inicio::Junto has its start sent
// first in the pipeline of the first run made for it, and its commit last in
// the one run by correEConfirma():
//
//     Transacao t(db, Transacao::Inicio::Junto);
//     LeiturasJuntas guardas(db, t);
//     guardas.junta(...);
//     guardas.corre();          // start + guards
//     LeiturasJuntas escritas(db, t);
//     escritas.junta(...);
//     escritas.juntaDepois(...); // a read outside it, in the same round trip
//     escritas.correEConfirma(); // writes + failing checks + commit + read
class LeiturasJuntas {
public:
    using Linha = std::function<void(const InstrucaoDirecta&)>;

    // Whether statements that write may be joined: only inside a
    // transaction (one joined outside throws ErroBD::ChamadaInvalida).
    enum class Escritas { Recusadas, NaTransaccao };

    explicit LeiturasJuntas(QSqlDatabase& db, Escritas escritas = Escritas::Recusadas)
        : db_(db), escritas_(escritas)
    {
    }
    // The statements of `transacao`, writes let in; its start, when still to
    // be sent, goes first.
    LeiturasJuntas(QSqlDatabase& db, Transacao& transacao)
        : db_(db), escritas_(Escritas::NaTransaccao), transacao_(&transacao)
    {
    }

    // A statement to run, with `valores` bound as Sql::executa binds them;
    // `linha` may be empty for a write.
    LeiturasJuntas& junta(const QString& sql, const QVariantList& valores, Linha linha = {});
    // A read of the committing run (correEConfirma) that stays outside the
    // transaction: it runs once the commit is made, in the same round trip,
    // so its rows are no reason for a conflict with another station's write.
    // What it reads only adds to the save: when it fails, its rows are not
    // handed over and the save stands.
    LeiturasJuntas& juntaDepois(const QString& sql, const QVariantList& valores, Linha linha);

    // The connection they run on.
    QSqlDatabase& db() const { return db_; }

    // Runs every read joined since the last run. On a server, a session found
    // lost before any row was handed over is opened again and the reads run
    // once more (a transaction's start with them); outside a transaction, a
    // read refused as a statement kept from before a change of the layout
    // runs again, prepared anew, with the reads after it.
    void corre();
    // Runs them and commits the transaction: on a server the COMMIT goes last
    // in the same pipeline, and a statement that fails leaves it unrun (the
    // error thrown, nothing written). A connection lost with the commit on
    // its way ends as Transacao::commit() ends then; when the server made it,
    // the rows of reads past the loss are not handed over, so what a save
    // needs after its commit is read in an earlier run.
    void correEConfirma();

    // A look-up written to be joined, `junta(juntas, resultado)`, run alone
    // in its own round trip, `resultado` starting as `inicial`.
    template <class R, class Junta>
    static R sozinha(QSqlDatabase& db, R inicial, Junta&& junta)
    {
        LeiturasJuntas juntas(db);
        R resultado = std::move(inicial);
        junta(juntas, resultado);
        juntas.corre();
        return resultado;
    }

private:
    struct Leitura {
        QString sql;
        QVariantList valores;
        Linha linha;
        bool depois = false; // outside the transaction, after its commit
    };

    void corre(bool confirma);
    // `feitas`: how many of them, from the first, had all their rows handed over.
    void corre(const std::vector<Leitura>& leituras, bool confirma, std::size_t& feitas);

    QSqlDatabase& db_;
    Escritas escritas_;
    Transacao* transacao_ = nullptr;
    std::vector<Leitura> leituras_;
};
