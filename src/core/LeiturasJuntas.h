#pragma once

#include "core/InstrucaoDirecta.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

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

    // A statement to run, with `valores` bound as Sql::executa binds them;
    // `linha` may be empty for a write.
    LeiturasJuntas& junta(const QString& sql, const QVariantList& valores, Linha linha = {});

    // Runs every read joined since the last run. On a server, a session found
    // lost before any row was handed over is opened again and the reads run
    // once more.
    void corre();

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
    };

    void corre(const std::vector<Leitura>& leituras);

    QSqlDatabase& db_;
    Escritas escritas_;
    std::vector<Leitura> leituras_;
};
