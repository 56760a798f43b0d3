#include "core/LeiturasJuntas.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Pq.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Leaves the connection's pipeline, its results read up to the end of the
// statements sent: after the last read, or on the way out of a failure
// (nothing thrown; the synchronisation sent first if it was not, or the
// server would not answer). A lost connection has nothing more to read.
class Pipeline {
public:
    explicit Pipeline(PGconn* c) : c_(c) {}
    ~Pipeline()
    {
        if (!terminado_) {
            if (!sincronizado_)
                sincroniza();
            drena();
        }
        pq::PQexitPipelineMode(c_);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Ends the statements sent: the server runs them and answers.
    bool sincroniza()
    {
        sincronizado_ = true;
        return pq::PQpipelineSync(c_) != 0;
    }

    // The end of the statements sent (the synchronisation's result) read.
    void terminado() { terminado_ = true; }

private:
    void drena()
    {
        // A statement's results end with no result; two in a row, nothing
        // is left to come.
        int vazios = 0;
        while (pq::PQstatus(c_) == CONNECTION_OK && vazios < 2) {
            PGresult* r = pq::PQgetResult(c_);
            if (!r) {
                ++vazios;
                continue;
            }
            vazios = 0;
            const bool fim = pq::PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            pq::PQclear(r);
            if (fim)
                return;
        }
    }

    PGconn* c_;
    bool sincronizado_ = false;
    bool terminado_ = false;
};

// A statement of the transaction's own (its start, its id, its commit), sent
// as it is: no value, nothing to prepare.
void enviaTexto(QSqlDatabase& db, PGconn* c, const QString& sql)
{
    if (!pq::PQsendQueryParams(c, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        throw Dialecto::erroServidor(db, c, nullptr);
}

// The next statement's result, the end of its results read; a failed one
// thrown.
PGresult* resultado(QSqlDatabase& db, PGconn* c)
{
    return Dialecto::exigeCorrido(db, c, InstrucaoDirecta::resultadoSeguinte(c));
}

} // namespace

LeiturasJuntas& LeiturasJuntas::junta(const QString& sql, const QVariantList& valores, Linha linha)
{
    leituras_.push_back({sql, valores, std::move(linha)});
    return *this;
}

LeiturasJuntas& LeiturasJuntas::juntaDepois(const QString& sql, const QVariantList& valores, Linha linha)
{
    leituras_.push_back({sql, valores, std::move(linha), true});
    return *this;
}

void LeiturasJuntas::corre() { corre(false); }

void LeiturasJuntas::correEConfirma()
{
    if (!transacao_)
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Confirmação sem transacção."));
    corre(true);
}

void LeiturasJuntas::corre(bool confirma)
{
    std::vector<Leitura> leituras = std::exchange(leituras_, {});
    // The reads outside the transaction go after its commit.
    const auto fora =
        std::stable_partition(leituras.begin(), leituras.end(), [](const Leitura& l) { return !l.depois; });
    // The write's mark goes last in it, before the commit.
    if (confirma)
        if (const std::optional<qint64> marca = transacao_->tomaMarca())
            leituras.insert(fora, {Dialecto::marcaGravacao(), {*marca}, {}});
    if (!confirma && !leituras.empty() && leituras.back().depois)
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Leitura depois de uma confirmação que não há: ")
                                                  + leituras.back().sql);
    // The rows are handed over as they come: the reads run again only while
    // none was, and only while nothing of a transaction begun before them
    // may have been lost with the session, nor a commit gone with them.
    const bool repetivel = (!transacao_ || transacao_->porComecar()) && !confirma;
    const bool foraDeTransaccao = !transacao_ && !Dialecto::emTransaccao(db_);
    bool entregue = false;
    for (Leitura& l : leituras)
        l.linha = [&entregue, linha = std::move(l.linha)](const InstrucaoDirecta& q) {
            entregue = true;
            if (linha)
                linha(q);
        };
    std::size_t feitas = 0;
    try {
        corre(leituras, confirma, feitas);
    } catch (const ErroBD& e) {
        // Outside a transaction, a read the server refused as one kept from
        // before a change of the layout (ErroBD::repetir; the connection's
        // kept statements let go) runs again, prepared anew, with those after
        // it, which the server skipped; those before it were handed over.
        if (foraDeTransaccao && e.repetir()) {
            leituras.erase(leituras.begin(), leituras.begin() + std::ptrdiff_t(feitas));
            corre(leituras, confirma, feitas);
            return;
        }
        // A server's session found gone once the reads were sent: opened
        // again, and the reads run once more.
        if (entregue || !repetivel)
            throw;
        bool retomada = false;
        try {
            retomada = Ligacao::retomaParaRepetir(db_, e);
        } catch (const ErroBD& semServidor) {
            // A write's start that cannot reach the server again wrote nothing.
            if (!transacao_)
                throw;
            throw Transacao::nadaComecado(semServidor);
        }
        if (!retomada)
            throw;
        corre(leituras, confirma, feitas);
    }
}

void LeiturasJuntas::corre(const std::vector<Leitura>& leituras, bool confirma, std::size_t& feitas)
{
    feitas = 0;
    Transacao* t = transacao_;
    const bool inicio = t && t->porComecar();
    if (confirma && !inicio)
        t->exigeSemFalha();
    // Each statement prepared and its values bound before any is sent.
    std::vector<std::unique_ptr<InstrucaoDirecta>> instrucoes;
    instrucoes.reserve(leituras.size());
    // Those inside the transaction; then those after its commit.
    std::size_t dentro = 0;
    for (const Leitura& l : leituras) {
        auto q = std::make_unique<InstrucaoDirecta>(db_, l.sql);
        if (q->escreve()
            && (escritas_ == Escritas::Recusadas || l.depois || !(inicio || Dialecto::emTransaccao(db_))))
            throw ErroBD(ErroBD::ChamadaInvalida, escritas_ == Escritas::Recusadas || l.depois
                                                      ? QStringLiteral("Escrita numa leitura junta: ") + l.sql
                                                      : QStringLiteral("Escrita fora de uma transacção: ") + l.sql);
        for (const QVariant& v : l.valores)
            q->liga(v);
        instrucoes.push_back(std::move(q));
        dentro += l.depois ? 0 : 1;
    }
    const auto recebe = [&](std::size_t i) {
        while (instrucoes[i]->proxima())
            leituras[i].linha(std::as_const(*instrucoes[i]));
        feitas = i + 1;
    };
    const auto emTurno = [&] {
        for (std::size_t i = 0; i < dentro; ++i)
            recebe(i);
        if (!confirma)
            return;
        t->commit();
        // The save made, a read after it that fails leaves it so.
        for (std::size_t i = dentro; i < instrucoes.size(); ++i) {
            try {
                recebe(i);
            } catch (const ErroBD&) {
            }
        }
    };
    PGconn* c = Dialecto::ligacaoServidor(db_);
    if (!c || (!inicio && !confirma && instrucoes.size() < 2)) {
        emTurno();
        return;
    }
    // A connection that cannot take a pipeline (busy with another command)
    // runs them in turn, and says why there.
    if (!pq::PQenterPipelineMode(c)) {
        if (inicio)
            t->comeca();
        emTurno();
        return;
    }
    bool inicioEnviado = false;
    bool commitEnviado = false;
    bool commitRespondido = false;
    std::optional<ErroBD> erro;
    try {
        Pipeline pipeline(c);
        const auto envia = [&](std::size_t de, std::size_t ate) {
            for (std::size_t i = de; i < ate; ++i)
                instrucoes[i]->enviaServidor();
        };
        if (inicio) {
            inicioEnviado = true;
            t->comecadaJunta(pq::PQbackendPID(c));
            for (const QString& sql : t->inicioServidor())
                enviaTexto(db_, c, sql);
        }
        envia(0, dentro);
        if (confirma) {
            commitEnviado = true;
            enviaTexto(db_, c, QStringLiteral("COMMIT"));
        }
        // Those after the commit run in a transaction of their own, the
        // server's implicit one.
        envia(dentro, instrucoes.size());
        if (!pipeline.sincroniza())
            throw Dialecto::erroServidor(db_, c, nullptr);

        const auto leServidor = [&](std::size_t i) {
            InstrucaoDirecta& q = *instrucoes[i];
            // The statement's prepare, when it went with it, answers first.
            q.recebePreparacao();
            q.recebeServidor(InstrucaoDirecta::resultadoSeguinte(c), q.escreve());
            recebe(i);
        };
        if (inicio) {
            pq::PQclear(resultado(db_, c));
            PGresult* id = resultado(db_, c);
            t->identificada(id);
            pq::PQclear(id);
        }
        for (std::size_t i = 0; i < dentro; ++i)
            leServidor(i);
        if (confirma) {
            PGresult* r = InstrucaoDirecta::resultadoSeguinte(c);
            // Answered, made or not: the transaction is over on the server.
            commitRespondido = r != nullptr && pq::PQstatus(c) == CONNECTION_OK;
            pq::PQclear(Dialecto::exigeCorrido(db_, c, r));
        }
        // The save made, a read after it that fails, or a connection lost
        // on the way, leaves it so.
        try {
            for (std::size_t i = dentro; i < instrucoes.size(); ++i)
                leServidor(i);
        } catch (const ErroBD&) {
        }
        PGresult* fim = pq::PQgetResult(c);
        const bool sincronizado = pq::PQresultStatus(fim) == PGRES_PIPELINE_SYNC;
        pq::PQclear(fim);
        if (sincronizado)
            pipeline.terminado();
    } catch (const ErroBD& e) {
        erro = e;
    }
    // The pipeline left before the connection may be opened again.
    if (!erro) {
        if (confirma)
            t->confirmadaJunta();
        return;
    }
    const bool perdida = erro->numero() == ErroBD::SemLigacaoServidor || pq::PQstatus(c) != CONNECTION_OK;
    if (perdida && commitEnviado && !commitRespondido) {
        // What became of the commit on its way decides; made, the save is.
        t->desfechoPerdido();
        t->confirmadaJunta();
        return;
    }
    if (perdida && inicioEnviado)
        t->inicioPerdido();
    else if (commitRespondido)
        t->terminada();
    throw *erro;
}
