#pragma once

#include "LimitesEnsaio.h"

#include <QByteArrayList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class Ligacao;

// A relay on the loopback address between the program and a server year's
// port, which cuts a connection, or silences it, at a chosen point of a
// save: it reads the protocol's messages from the program (in clear: connect
// with TLS off) and acts on the first COMMIT once armed. Connections made
// after the cut are relayed as before, unless told to refuse them or to go
// elsewhere. It also counts what crosses it, on every connection: what an
// action costs a workstation on a network.
class ProxyCorte {
public:
    enum class Corte {
        AntesDoCommit,       // the COMMIT never reaches the server: both sides closed
        CommitACaminho,      // the server gets it and answers; the program never hears
        DepoisDaConfirmacao, // the answer reaches the program; its next message finds the line gone
        // The line goes silent (calaJa()) as the COMMIT comes: it never
        // reaches the server, whose transaction stays open.
        SilencioAntesDoCommit,
        // The server gets the COMMIT and answers; the line goes silent
        // before the answer reaches the program.
        SilencioDepoisDoCommit,
        // The line goes silent as the COMMIT leaves, and what the program
        // sent with it (its round trip: a pipeline's last statements, the
        // save's mark), read by the relay at once, is lost with it, as what
        // goes in one packet is on a network: the server's transaction stays
        // open, waiting for its next statement.
        SilencioComOCommit
    };

    // Relays to the server at 127.0.0.1:porta.
    explicit ProxyCorte(int portaServidor);
    ~ProxyCorte();
    ProxyCorte(const ProxyCorte&) = delete;
    ProxyCorte& operator=(const ProxyCorte&) = delete;

    int porta() const { return porta_; }

    // The next COMMIT seen is cut this way.
    void arma(Corte corte);
    bool cortou() const { return cortou_; }
    // The program's next message, whatever it is, on every connection open
    // now, finds the line gone (a session the server ended, whose end the
    // program has not read yet).
    void cortaNaProximaMensagem() { cortarJa_ = true; }
    // Every connection open now goes silent, as a line does when its cable
    // is pulled: nothing crosses it either way any more, and nothing tells
    // either end. Its sockets stay open, and the relay's socket towards the
    // program drops what comes (a filter on it), so that the program's
    // system hears no acknowledgement of what it sends nor any answer to its
    // probes. Connections made afterwards are relayed as before. A line
    // silent for 30 s is closed (a test of a wait left unbounded fails on
    // its time rather than hang). Returns once the lines are silent: what
    // the program sends then is never acknowledged.
    void calaJa();
    // From the cut on, a new connection is closed as soon as it comes (a
    // server out of reach).
    void recusaDepoisDoCorte(bool recusa) { recusa_ = recusa; }
    // From the cut on, a new connection is taken and silent at once (the
    // line stays silent); before a refusal, when both are set.
    void calaDepoisDoCorte(bool cala) { calaNovas_ = cala; }
    // From the cut on, a new connection goes to the server at that port
    // instead (another server at the same address).
    void desviaDepoisDoCorte(int porta) { desvio_ = porta; }
    // When the server ends a connection, the program's side of it stays up,
    // as a router or a firewall may keep a line after its server has gone:
    // the server's last message reaches the program, its close does not.
    // What the program sends then is taken and never answered; the line ends
    // ten seconds on, so that a program that waits for that answer fails its
    // test on its time rather than hang.
    void mantemLinhaSemServidor(bool mantem) { mantemLinha_ = mantem; }

    // What the program sent through the relay since it began or since the
    // last zeraContagem(): connections made; statements (each simple query,
    // several statements in one text counting once, and each execution of
    // a prepared one); and the program's waits for the server, a round trip
    // each (a start-up or password message, a simple query, the end of an
    // extended query's batch), the copy's rows excluded. `textos` holds the
    // text of each statement counted, in order; and the bytes each way.
    // Read once the program has its answers: the relay counts as it passes
    // them on. A connection refused (recusaDepoisDoCorte) is not counted.
    struct Contagem {
        int ligacoes = 0;
        int instrucoes = 0;
        int idasEVoltas = 0;
        qint64 enviados = 0;  // bytes from the program
        qint64 recebidos = 0; // bytes from the server
        // Bytes from the program on a line kept up after its server had
        // gone (mantemLinhaSemServidor): taken, never answered.
        qint64 semServidor = 0;
        QByteArrayList textos;
    };
    Contagem contagem() const;
    void zeraContagem();

private:
    struct Estado;
    void corre();

    int porta_ = 0;
    std::unique_ptr<Estado> estado_;
    std::atomic<bool> cortou_ = false;
    std::atomic<bool> recusa_ = false;
    std::atomic<bool> cortarJa_ = false;
    std::atomic<bool> calarJa_ = false;
    std::atomic<bool> calaNovas_ = false;
    std::atomic<bool> mantemLinha_ = false;
    std::atomic<int> desvio_ = 0;
    std::thread fio_;
};

// The program's bound on a silent line (Dialecto::defineEsperaRede) and its
// wait for a cut commit's outcome (Transacao::defineEsperaDesfecho) made
// short for a test (LimitesEnsaio), and as they were after it. The bound
// holds for the connections opened meanwhile. A bound given as Mantem stays
// the program's: a test that has the machine do slow work of its own while
// the program waits for the outcome (a server's restart, a standby's
// promotion) makes that wait long instead, and the line's bound stays.
class EsperasCurtas : public LimitesEnsaio {
public:
    static constexpr int Mantem = -1;
    explicit EsperasCurtas(int redeMs, int desfechoMs = 5000);
};

// The server's bound on a transaction left idle (Dialecto::defineLimiteOciosa)
// made what a test needs (LimitesEnsaio), and the long steps'
// (Dialecto::limiteOciosaLonga) too when `longaMs` is given, and both as they
// were after it: short for a test of the bound, none (0) for a test that
// holds a write open while it does slow work of its own (a copy of the
// cluster), as no station of the program does. The bound holds for the
// connections opened meanwhile, the long one for the long steps begun
// meanwhile.
class LimiteOciosaEnsaio : public LimitesEnsaio {
public:
    explicit LimiteOciosaEnsaio(int ms, int longaMs = -1);
};

// The address of the server year `local` through the relay: TLS off, so that
// the relay reads the messages; the password kept for `local` kept for it.
QString atravesDe(const ProxyCorte& proxy, const QString& local);

// The relay for the server year `local`, on its server's TCP port.
std::unique_ptr<ProxyCorte> proxyPara(const QString& local);

// A station's save on `posto`, a connection through `proxy`: `escrita`, its
// statement, in a transaction, left open on the server as the line goes
// silent at its COMMIT (`corte`); every attempt to reach the server again is
// silent too. `calada` runs then, beside it, on a thread of its own. The
// clerk reads that the save may have been made. Returns the session's server
// process.
int gravacaoCalada(ProxyCorte& proxy, Ligacao& posto, ProxyCorte::Corte corte, const QString& escrita,
                   const std::function<void()>& calada = {});
