#pragma once

// The network between a workstation and the server, as the benchmarks see
// it. With PUBL_BENCH_ATRASO_US set (microseconds, 0 included), every server
// connection of a run goes through a relay of this process on the loopback
// address that holds each piece of the stream for that long in each
// direction before passing it on, as a LAN's latency does, and counts what
// the client sends: one relay for the program's connections, one for the
// yardsticks' (SimplesPg), so that each side's statements and round trips
// are its own. Without it nothing is relayed and the pairs run as before.
#include "core/Dialecto.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>

namespace Rede {

enum class Lado { Programa, Simples };

// Whether the relays are on, and their delay each way.
bool activa();
int atrasoUs();

// What the client sent and received through a side's relay, counted from
// the messages of the protocol the client sends (its stream is parsed; the
// server's is only counted in bytes):
// - instrucoes: statements run, each simple Query ('Q', whatever it holds)
//   and each Execute ('E') of the extended protocol;
// - viagens: round trips, each time the client sends what it then waits
//   for: a simple Query, a Sync ('S': a pipeline of N statements and one
//   Sync is one), the end or failure of a COPY FROM STDIN ('c', 'f'), and
//   at connection time the start-up message, each answer to the server's
//   authentication ('p') and a TLS or GSS request;
// - ligacoes: connections accepted;
// - sobe, desce: bytes client to server and server to client.
// With PUBL_BENCH_REDE_REGISTO naming a file, the text of every Query and
// Parse the clients send is appended to it, one a line.
struct Contagem {
    std::int64_t ligacoes = 0, instrucoes = 0, viagens = 0, sobe = 0, desce = 0;
    Contagem operator-(const Contagem& o) const
    {
        return {ligacoes - o.ligacoes, instrucoes - o.instrucoes, viagens - o.viagens, sobe - o.sobe,
                desce - o.desce};
    }
};
Contagem conta(Lado lado);

// The server `s` as that side reaches it: through its relay (TLS off, so that
// the relay reads the messages; the password kept for the program's
// connections as if typed at sign-on), or `s` itself when the relays are off.
Servidor servidor(const Servidor& s, Lado lado);
// The same for a year's address (LocalAno).
QString endereco(const QString& enderecoAno, Lado lado);

// What one side sent and received over a benchmark's timed iterations:
// counted from its construction, written into the benchmark's counters a
// iteration by regista() (prefix "p_" or "s_", or none), with the delay.
// Writes nothing when the relays are off.
class Medida {
public:
    explicit Medida(Lado lado) : lado_(lado), inicio_(activa() ? conta(lado) : Contagem{}) {}
    void regista(benchmark::State& estado, const char* prefixo = "") const;

private:
    Lado lado_;
    Contagem inicio_;
};

} // namespace Rede
