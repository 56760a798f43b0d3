/*
 * Puts a delaying, counting TCP relay between the benchmarks' clients and the server. servidor()
 * or endereco() points a client at a relay's loopback port, making the relay on first use. The
 * relay's accept thread opens a server connection for each client and hands both sockets to a Par,
 * which queues what it reads until its time comes. All the connections of a relay add to one set
 * of atomic counters, which conta() reads and Medida turns into figures per iteration. servidor()
 * has to run before conta(), since it records the port whose relays are counted; until then the
 * counts are zero.
 */
#include "Rede.h"

#include "core/LocalAno.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Rede {

namespace {

using Relogio = std::chrono::steady_clock;

// Codes of the untyped messages a client sends before its start-up.
constexpr std::int32_t ProtocoloTres = 196608;

// Reads four bytes in network order: 00 00 00 08 gives 8. The copy is needed because a message can
// start at any offset of the buffer, aligned or not.
std::int32_t inteiro(const char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return std::int32_t(ntohl(v));
}

// Without TCP_NODELAY the kernel could hold small pieces back and add its own wait to the one
// being measured. Non-blocking mode lets envia() stop at a full socket instead of stalling both
// directions.
void semEspera(int fd)
{
    const int sim = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

struct Contadores {
    std::atomic<std::int64_t> ligacoes = 0, instrucoes = 0, viagens = 0, sobe = 0, desce = 0;
};

// One direction of a connection: what was read and when it may go on.
struct Sentido {
    struct Pedaco {
        Relogio::time_point sai;
        QByteArray dados;
        qsizetype enviado = 0;
    };
    // In order of departure, since every piece waits equally long; looking at the front is enough.
    std::deque<Pedaco> fila;
    bool fechado = false; // its source ended: close the destination once the queue is out
};

// One relayed connection, on a thread of its own: the program's side and the
// server's, each direction delayed by the same time.
class Par {
public:
    // Takes over both descriptors, which corre() closes at its end. No destructor closes them, so
    // the temporary moved into the thread's lambda leaves them open.
    Par(int cliente, int servidor, std::chrono::microseconds atraso, Contadores& c)
        : cliente_(cliente), servidor_(servidor), atraso_(atraso), c_(c)
    {
    }

    void corre()
    {
        char bloco[65536];
        for (;;) {
            const Relogio::time_point agora = Relogio::now();
            pollfd fds[2] = {{cliente_, 0, 0}, {servidor_, 0, 0}};
            // A stream that has ended stays readable, so asking for it again would wake every wait
            // at once.
            if (!sobe_.fechado)
                fds[0].events |= POLLIN;
            if (!desce_.fechado)
                fds[1].events |= POLLIN;
            Relogio::time_point proxima = Relogio::time_point::max();
            // The pairs are crossed: what the client sent goes out on the server's socket, and the
            // reverse.
            for (auto [s, destino] : {std::pair{&sobe_, &fds[1]}, {&desce_, &fds[0]}}) {
                if (s->fila.empty())
                    continue;
                // Room to write is asked for only when a piece is due; a socket is usually
                // writable, so asking earlier would turn the wait into a busy loop.
                if (s->fila.front().sai <= agora)
                    destino->events |= POLLOUT;
                else
                    proxima = std::min(proxima, s->fila.front().sai);
            }
            if ((sobe_.fechado && sobe_.fila.empty()) || (desce_.fechado && desce_.fila.empty()))
                break;
            timespec espera{};
            timespec* limite = nullptr;
            // With nothing queued for later the wait has no limit. Otherwise it lasts until the
            // next departure, in nanoseconds: 1,250 µs left gives 0 s and 1,250,000 ns, where
            // poll() could only wait whole milliseconds.
            if (proxima != Relogio::time_point::max()) {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(proxima - agora).count();
                espera.tv_sec = ns / 1'000'000'000;
                espera.tv_nsec = ns % 1'000'000'000;
                limite = &espera;
            }
            if (::ppoll(fds, 2, limite, nullptr) < 0 && errno != EINTR)
                break;
            // Hang-ups and errors are reported even when not asked for; the recv in le() turns
            // them into the end of that direction.
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
                le(cliente_, sobe_, bloco, sizeof bloco, true);
            if (fds[1].revents & (POLLIN | POLLHUP | POLLERR))
                le(servidor_, desce_, bloco, sizeof bloco, false);
            if (!envia(sobe_, servidor_) || !envia(desce_, cliente_))
                break;
        }
        ::close(cliente_);
        ::close(servidor_);
    }

private:
    void le(int fd, Sentido& s, char* bloco, size_t tamanho, bool doCliente)
    {
        const ssize_t n = ::recv(fd, bloco, tamanho, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // Zero is an orderly end, negative a failure. Either way the pieces already queued can
        // still leave.
        if (n <= 0) {
            s.fechado = true;
            return;
        }
        (doCliente ? c_.sobe : c_.desce) += n;
        if (doCliente)
            analisa(bloco, n);
        // The delay runs from arrival, so waits overlap: with 500 µs, pieces read at 0 and 100
        // leave at 500 and 600, and latency grows without pieces queuing behind one another's
        // waits.
        s.fila.push_back({Relogio::now() + atraso_, QByteArray(bloco, n)});
    }

    // Whatever is due goes; false when the destination is gone.
    static bool envia(Sentido& s, int fd)
    {
        const Relogio::time_point agora = Relogio::now();
        while (!s.fila.empty() && s.fila.front().sai <= agora) {
            Sentido::Pedaco& p = s.fila.front();
            // MSG_NOSIGNAL makes a broken connection an error here instead of a SIGPIPE that would
            // end the whole benchmark.
            const ssize_t n = ::send(fd, p.dados.constData() + p.enviado, size_t(p.dados.size() - p.enviado),
                                     MSG_NOSIGNAL);
            if (n < 0)
                return errno == EAGAIN || errno == EINTR;
            p.enviado += n;
            // The socket took only part; the piece stays in front and the next pass resumes at
            // enviado.
            if (p.enviado < p.dados.size())
                return true;
            s.fila.pop_front();
        }
        return true;
    }

    // The client's messages, whole, counted by their type.
    void analisa(const char* dados, ssize_t n)
    {
        // Reads do not follow message boundaries, so an incomplete tail stays here until the next
        // read completes it.
        pendente_.append(dados, n);
        qsizetype i = 0;
        for (;;) {
            const qsizetype resto = pendente_.size() - i;
            const char* m = pendente_.constData() + i;
            if (arranque_) {
                if (resto < 8)
                    break;
                const qsizetype tamanho = inteiro(m);
                if (resto < tamanho)
                    break;
                // The start-up message, or a TLS / GSS / cancel request:
                // each waits for the server.
                ++c_.viagens;
                // Other requests leave the flag set, because the client still has its start-up
                // message to send, again without a type byte.
                if (inteiro(m + 4) == ProtocoloTres)
                    arranque_ = false;
                // Advances by at least the eight bytes examined, so a smaller stated length cannot
                // stall the loop.
                i += std::max<qsizetype>(tamanho, 8);
                continue;
            }
            if (resto < 5)
                break;
            // The length counts itself but not the type byte: a Sync states 4 and takes 5 bytes.
            const qsizetype tamanho = 1 + qsizetype(inteiro(m + 1));
            if (resto < tamanho)
                break;
            if (m[0] == 'Q' || m[0] == 'P')
                regista(m, tamanho);
            // A Parse, Bind, Execute and Sync together make one statement and one round trip;
            // three Executes before a single Sync make three and one.
            switch (m[0]) {
            case 'Q': ++c_.instrucoes; ++c_.viagens; break;
            case 'E': ++c_.instrucoes; break;
            case 'S':
            case 'p':
            case 'c':
            case 'f': ++c_.viagens; break;
            default: break;
            }
            i += std::max<qsizetype>(tamanho, 5);
        }
        pendente_.remove(0, i);
    }

    // With PUBL_BENCH_REDE_REGISTO naming a file: the text of each simple
    // Query and each Parse appended to it, one a line, to see what a path
    // sends.
    static void regista(const char* m, qsizetype tamanho)
    {
        static const QByteArray ficheiro = qgetenv("PUBL_BENCH_REDE_REGISTO");
        if (ficheiro.isEmpty())
            return;
        // Q: the text; P: the statement's name, then its text.
        const char* texto = m + 5;
        const char* fim = m + tamanho;
        // An unnamed statement has an empty name, so only its terminator is skipped.
        if (m[0] == 'P')
            texto += qstrnlen(texto, size_t(fim - texto)) + 1;
        if (texto >= fim)
            return;
        QByteArray linha(texto, qsizetype(qstrnlen(texto, size_t(fim - texto))));
        linha.replace('\n', ' ');
        // Shared by the connections of both sides' relays, so their lines do not mix in the file.
        static std::mutex trinco;
        const std::lock_guard<std::mutex> g(trinco);
        if (FILE* f = std::fopen(ficheiro.constData(), "a")) {
            std::fprintf(f, "%c %s\n", m[0], linha.constData());
            std::fclose(f);
        }
    }

    int cliente_, servidor_;
    std::chrono::microseconds atraso_;
    Contadores& c_;
    Sentido sobe_, desce_;
    QByteArray pendente_;
    bool arranque_ = true;
};

// A relay on the loopback address to the server's port; it lives as long as
// the process, its connections each on a thread of its own.
class Retransmissor {
public:
    Retransmissor(int portaServidor, std::chrono::microseconds atraso) : portaServidor_(portaServidor), atraso_(atraso)
    {
        escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int sim = 1;
        ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        // The port stays zero, so the system picks a free one, which getsockname then writes back
        // into this address.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t t = sizeof a;
        if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 64) != 0
            || ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &t) != 0)
            throw std::runtime_error("Rede: sem porta para o retransmissor");
        porta_ = ntohs(a.sin_port);
        // The thread keeps this pointer for good, so a relay must never be moved or destroyed.
        std::thread([this] { aceita(); }).detach();
    }

    int porta() const { return porta_; }
    Contadores& contadores() { return c_; }

private:
    void aceita()
    {
        for (;;) {
            const int cliente = ::accept(escuta_, nullptr, nullptr);
            if (cliente < 0)
                continue;
            const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(std::uint16_t(portaServidor_));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(servidor);
                ::close(cliente);
                continue;
            }
            // Only after connect: on a non-blocking socket it would return before finishing and be
            // taken for a failure above.
            semEspera(cliente);
            semEspera(servidor);
            ++c_.ligacoes;
            std::thread([par = Par(cliente, servidor, atraso_, c_)]() mutable { par.corre(); }).detach();
        }
    }

    int portaServidor_;
    std::chrono::microseconds atraso_;
    int escuta_ = -1;
    int porta_ = 0;
    Contadores c_;
};

// Each side's relay, by the server port it leads to; made on first use.
std::mutex& trinco()
{
    static std::mutex m;
    return m;
}
std::map<std::pair<int, int>, Retransmissor*>& feitos()
{
    static std::map<std::pair<int, int>, Retransmissor*> f;
    return f;
}

// The lock is held while the relay is made, so two threads cannot make two for one key. It is not
// recursive: eRetransmissor() has to return before this is called, as in servidor().
Retransmissor& retransmissor(Lado lado, int portaServidor)
{
    const std::lock_guard<std::mutex> g(trinco());
    Retransmissor*& r = feitos()[{int(lado), portaServidor}];
    if (!r)
        r = new Retransmissor(portaServidor, std::chrono::microseconds(atrasoUs())); // lives with the process
    return *r;
}

// Whether `s` is already one of the relays (a server given twice is relayed once).
bool eRetransmissor(const Servidor& s)
{
    const std::lock_guard<std::mutex> g(trinco());
    for (const auto& [chave, r] : feitos())
        if (r->porta() == s.porta && s.host == u"127.0.0.1")
            return true;
    return false;
}

// The port of the server the benchmarks run on, whose relays conta() reads.
std::atomic<int> portaContada = 0;

} // namespace

bool activa() { return qEnvironmentVariableIsSet("PUBL_BENCH_ATRASO_US"); }

// Unset, non-numeric and negative values all give 0.
int atrasoUs() { return std::max(0, qEnvironmentVariableIntValue("PUBL_BENCH_ATRASO_US")); }

Contagem conta(Lado lado)
{
    if (!activa() || portaContada == 0)
        return {};
    // Makes the relay if this side has not connected yet; its counts are then zero.
    Contadores& c = retransmissor(lado, portaContada).contadores();
    return {c.ligacoes, c.instrucoes, c.viagens, c.sobe, c.desce};
}

Servidor servidor(const Servidor& s, Lado lado)
{
    if (!activa() || eRetransmissor(s))
        return s;
    // The last server given wins: conta() reads the relays of that port alone.
    portaContada = s.porta;
    Servidor r = s;
    r.host = QStringLiteral("127.0.0.1");
    r.porta = retransmissor(lado, s.porta).porta();
    r.modoTls = QStringLiteral("disable");
    if (lado == Lado::Programa) {
        Servidor semSenha = r;
        semSenha.palavraPasse.clear();
        LocalAno::guardaPalavraPasse(semSenha, s.palavraPasse.isEmpty() ? LocalAno::palavraPasse(s) : s.palavraPasse);
    }
    return r;
}

QString endereco(const QString& enderecoAno, Lado lado)
{
    if (!activa() || !LocalAno::eServidor(enderecoAno))
        return enderecoAno;
    QString base;
    Servidor s = LocalAno::servidor(enderecoAno, &base);
    // Looked up so that servidor() can keep it for the relay's address, then cleared below so that
    // the address returned does not carry it.
    s.palavraPasse = LocalAno::palavraPasse(s);
    Servidor r = servidor(s, lado);
    r.palavraPasse.clear();
    return LocalAno::deServidor(r, base);
}

void Medida::regista(benchmark::State& estado, const char* prefixo) const
{
    if (!activa())
        return;
    const Contagem d = conta(lado_) - inicio_;
    // At least 1, to avoid dividing by zero; 200 round trips over 100 iterations are written as 2.
    const double n = double(std::max<benchmark::IterationCount>(1, estado.iterations()));
    const std::string p(prefixo);
    estado.counters[p + "ligacoes"] = double(d.ligacoes) / n;
    estado.counters[p + "instrucoes"] = double(d.instrucoes) / n;
    estado.counters[p + "viagens"] = double(d.viagens) / n;
    estado.counters[p + "sobe_kb"] = double(d.sobe) / n / 1024;
    estado.counters[p + "desce_kb"] = double(d.desce) / n / 1024;
    // The one-way delay as set, not divided by the iterations: 250 µs shows as 0.25.
    estado.counters["atraso_ms"] = atrasoUs() / 1000.0;
}

} // namespace Rede
