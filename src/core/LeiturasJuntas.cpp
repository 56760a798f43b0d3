#include "core/LeiturasJuntas.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Pq.h"

#include <memory>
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

} // namespace

LeiturasJuntas& LeiturasJuntas::junta(const QString& sql, const QVariantList& valores, Linha linha)
{
    leituras_.push_back({sql, valores, std::move(linha)});
    return *this;
}

void LeiturasJuntas::corre()
{
    std::vector<Leitura> leituras = std::exchange(leituras_, {});
    // The rows are handed over as they come: the reads run again only while
    // none was.
    bool entregue = false;
    for (Leitura& l : leituras)
        l.linha = [&entregue, linha = std::move(l.linha)](const InstrucaoDirecta& q) {
            entregue = true;
            if (linha)
                linha(q);
        };
    try {
        corre(leituras);
    } catch (const ErroBD& e) {
        // A server's session found gone once the reads were sent: opened
        // again, and the reads run once more.
        if (entregue || !Ligacao::retomaParaRepetir(db_, e))
            throw;
        corre(leituras);
    }
}

void LeiturasJuntas::corre(const std::vector<Leitura>& leituras)
{
    // Each statement prepared and its values bound before any is sent.
    std::vector<std::unique_ptr<InstrucaoDirecta>> instrucoes;
    instrucoes.reserve(leituras.size());
    for (const Leitura& l : leituras) {
        auto q = std::make_unique<InstrucaoDirecta>(db_, l.sql);
        if (q->escreve() && (escritas_ == Escritas::Recusadas || !Dialecto::emTransaccao(db_)))
            throw ErroBD(ErroBD::ChamadaInvalida, escritas_ == Escritas::Recusadas
                                                      ? QStringLiteral("Escrita numa leitura junta: ") + l.sql
                                                      : QStringLiteral("Escrita fora de uma transacção: ") + l.sql);
        for (const QVariant& v : l.valores)
            q->liga(v);
        instrucoes.push_back(std::move(q));
    }
    const auto emTurno = [&] {
        for (std::size_t i = 0; i < instrucoes.size(); ++i) {
            InstrucaoDirecta& q = *instrucoes[i];
            while (q.proxima())
                leituras[i].linha(std::as_const(q));
        }
    };
    if (instrucoes.size() < 2 || !instrucoes.front()->noServidor()) {
        emTurno();
        return;
    }
    PGconn* c = instrucoes.front()->pg_;
    // A connection that cannot take a pipeline (busy with another command)
    // runs them in turn, and says why there.
    if (!pq::PQenterPipelineMode(c)) {
        emTurno();
        return;
    }
    Pipeline pipeline(c);
    for (const auto& q : instrucoes)
        q->enviaServidor();
    if (!pipeline.sincroniza())
        instrucoes.front()->recebeServidor(nullptr);
    for (std::size_t i = 0; i < instrucoes.size(); ++i) {
        InstrucaoDirecta& q = *instrucoes[i];
        q.recebePreparacao();
        PGresult* linhas = pq::PQgetResult(c);
        // Then the end of this statement's results.
        if (linhas)
            pq::PQclear(pq::PQgetResult(c));
        q.recebeServidor(linhas, q.escreve());
        while (q.proxima())
            leituras[i].linha(std::as_const(q));
    }
    PGresult* fim = pq::PQgetResult(c);
    const bool sincronizado = pq::PQresultStatus(fim) == PGRES_PIPELINE_SYNC;
    pq::PQclear(fim);
    if (sincronizado)
        pipeline.terminado();
}
