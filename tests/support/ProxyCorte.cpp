#include "ProxyCorte.h"

#include "ServidorEnsaio.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int ProtocoloTres = 196608; // the start-up message of protocol 3.0

// One connection of the program's, relayed.
struct Par {
    int cliente = -1;
    int servidor = -1;
    QByteArray doCliente;  // bytes read and not yet taken as whole messages
    bool arranque = true;  // the untyped start-up messages still come
    bool cortaNaProxima = false;
    bool esperaResposta = false;
    bool calado = false;       // silent: neither side read nor written again
    bool calaDepois = false;   // silent once the message at hand went out
    bool semServidor = false;  // the server's side ended, the program's kept up
    int corteNaSincronia = -1; // a COMMIT in a pipeline: cut at its Sync this way
    std::chrono::steady_clock::time_point desde;
    // The texts of the statements prepared on the connection, by name, and
    // the one bound last: an execution names no text.
    QHash<QByteArray, QByteArray> preparadas;
    QByteArray ligada;

    void fecha()
    {
        if (cliente >= 0)
            ::close(cliente);
        if (servidor >= 0)
            ::close(servidor);
        cliente = servidor = -1;
    }
    bool aberto() const { return cliente >= 0 || servidor >= 0; }

    // The line goes silent. The system still acknowledges what reaches a
    // socket that is not read, and answers the other end's probes: a filter
    // that drops every packet of the program's makes the relay's end as
    // mute as a pulled cable (dropped before TCP sees it, nothing is
    // acknowledged).
    void cala()
    {
        sock_filter nada{BPF_RET | BPF_K, 0, 0, 0};
        sock_fprog programa{1, &nada};
        if (cliente >= 0)
            ::setsockopt(cliente, SOL_SOCKET, SO_ATTACH_FILTER, &programa, sizeof programa);
        calado = true;
        desde = std::chrono::steady_clock::now();
    }
};

bool enviaTudo(int fd, const char* dados, qsizetype n)
{
    while (n > 0) {
        const ssize_t e = ::send(fd, dados, size_t(n), MSG_NOSIGNAL);
        if (e <= 0)
            return false;
        dados += e;
        n -= e;
    }
    return true;
}

qint32 inteiro(const QByteArray& b, qsizetype em)
{
    quint32 v;
    std::memcpy(&v, b.constData() + em, 4);
    return qint32(ntohl(v));
}

// Each message goes as soon as it is written, as libpq's own socket sends
// it: the relay adds no wait of its own.
void semEspera(int fd)
{
    const int sim = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
}

int ligaServidor(int porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    semEspera(fd);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether a simple query or a parse message of the program's is a COMMIT.
bool eCommit(const QByteArray& mensagem)
{
    QByteArray texto = mensagem.mid(5);
    if (mensagem[0] == 'P')
        texto = texto.mid(texto.indexOf('\0') + 1);
    return texto.trimmed().toUpper().startsWith("COMMIT");
}

// Whether the whole messages at the start of `b` hold a COMMIT.
bool temCommit(const QByteArray& b)
{
    for (qsizetype em = 0; em + 5 <= b.size();) {
        const qsizetype tamanho = 1 + inteiro(b, em + 1);
        if (em + tamanho > b.size())
            break;
        const QByteArray mensagem = b.mid(em, tamanho);
        if ((mensagem[0] == 'Q' || mensagem[0] == 'P') && eCommit(mensagem))
            return true;
        em += tamanho;
    }
    return false;
}

// Counts one of the program's messages (tipo 0: an untyped start-up one).
void conta(ProxyCorte::Contagem& c, Par& p, char tipo, const QByteArray& mensagem)
{
    const QByteArray corpo = mensagem.mid(5);
    // The message's texts, each ended by a NUL.
    const auto texto = [&corpo](qsizetype& em) {
        const qsizetype fim = corpo.indexOf('\0', em);
        const QByteArray t = corpo.mid(em, fim < 0 ? -1 : fim - em);
        em = fim < 0 ? corpo.size() : fim + 1;
        return t;
    };
    qsizetype em = 0;
    switch (tipo) {
    case 0:
    case 'p': // a password or SASL answer
    case 'S': // Sync: the server answers the batch
        ++c.idasEVoltas;
        break;
    case 'Q':
        ++c.instrucoes;
        ++c.idasEVoltas;
        c.textos << texto(em);
        break;
    case 'P': {
        const QByteArray nome = texto(em);
        p.preparadas[nome] = texto(em);
        break;
    }
    case 'B':
        texto(em); // the portal
        p.ligada = texto(em);
        break;
    case 'E':
        ++c.instrucoes;
        c.textos << p.preparadas.value(p.ligada);
        break;
    default:
        break;
    }
}

// What the relay does once the COMMIT (in a pipeline, its Sync) went out.
void depoisDoCommit(Par& p, ProxyCorte::Corte corte)
{
    switch (corte) {
    case ProxyCorte::Corte::CommitACaminho:
        p.esperaResposta = true;
        p.desde = std::chrono::steady_clock::now();
        break;
    case ProxyCorte::Corte::SilencioDepoisDoCommit:
        p.calaDepois = true;
        break;
    default:
        p.cortaNaProxima = true;
        break;
    }
}

} // namespace

struct ProxyCorte::Estado {
    int portaServidor = 0;
    int escuta = -1;
    int acorda[2] = {-1, -1};
    std::atomic<int> armado = -1;
    std::atomic<bool> fim = false;
    mutable QMutex trincoContagem;
    Contagem contagem;
};

ProxyCorte::Contagem ProxyCorte::contagem() const
{
    QMutexLocker l(&estado_->trincoContagem);
    return estado_->contagem;
}

void ProxyCorte::zeraContagem()
{
    QMutexLocker l(&estado_->trincoContagem);
    estado_->contagem = {};
}

ProxyCorte::ProxyCorte(int portaServidor) : estado_(std::make_unique<Estado>())
{
    estado_->portaServidor = portaServidor;
    estado_->escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sim = 1;
    ::setsockopt(estado_->escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t t = sizeof a;
    if (::bind(estado_->escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(estado_->escuta, 16) != 0
        || ::getsockname(estado_->escuta, reinterpret_cast<sockaddr*>(&a), &t) != 0 || ::pipe2(estado_->acorda, O_CLOEXEC) != 0)
        throw std::runtime_error("ProxyCorte: sem porta");
    porta_ = ntohs(a.sin_port);
    fio_ = std::thread([this] { corre(); });
}

ProxyCorte::~ProxyCorte()
{
    estado_->fim = true;
    const char c = 0;
    [[maybe_unused]] const ssize_t e = ::write(estado_->acorda[1], &c, 1);
    fio_.join();
    ::close(estado_->escuta);
    ::close(estado_->acorda[0]);
    ::close(estado_->acorda[1]);
}

void ProxyCorte::arma(Corte corte) { estado_->armado = int(corte); }

void ProxyCorte::calaJa()
{
    // The relay's turn comes within its poll's 100 ms.
    calarJa_ = true;
    while (calarJa_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void ProxyCorte::corre()
{
    Estado& e = *estado_;
    std::vector<Par> pares;
    char bloco[65536];
    while (!e.fim) {
        std::vector<pollfd> fds{{e.escuta, POLLIN, 0}, {e.acorda[0], POLLIN, 0}};
        for (const Par& p : pares) {
            fds.push_back({p.calado ? -1 : p.cliente, short(p.cliente >= 0 && !p.esperaResposta ? POLLIN : 0), 0});
            fds.push_back({p.calado ? -1 : p.servidor, short(p.servidor >= 0 ? POLLIN : 0), 0});
        }
        ::poll(fds.data(), nfds_t(fds.size()), 100);
        if (cortarJa_.exchange(false)) {
            for (Par& p : pares)
                p.cortaNaProxima = true;
            cortou_ = true;
        }
        if (calarJa_) {
            for (Par& p : pares)
                if (p.aberto())
                    p.cala();
            cortou_ = true;
            calarJa_ = false;
        }
        // A connection accepted now is polled from the next turn on: fds
        // holds the pairs of this one only.
        const size_t polados = pares.size();
        if (fds[0].revents & POLLIN) {
            const int c = ::accept4(e.escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                semEspera(c);
                Par p;
                p.cliente = c;
                if (cortou_ && calaNovas_)
                    p.cala();
                else if (!(cortou_ && recusa_))
                    p.servidor = ligaServidor(cortou_ && desvio_ > 0 ? desvio_.load() : e.portaServidor);
                if (p.servidor < 0 && !p.calado) {
                    p.fecha();
                } else {
                    pares.push_back(std::move(p));
                    QMutexLocker l(&e.trincoContagem);
                    ++e.contagem.ligacoes;
                }
            }
        }
        for (size_t i = 0; i < polados; ++i) {
            Par& p = pares[i];
            const short rc = fds[2 + 2 * i].revents, rs = fds[3 + 2 * i].revents;
            // A program that bounds no wait of its own would wait for ever:
            // the line ends long after any bound a test may set, so that such
            // a test fails rather than hangs.
            if (p.calado) {
                if (std::chrono::steady_clock::now() - p.desde > std::chrono::seconds(30))
                    p.fecha();
                continue;
            }
            if (p.semServidor) {
                // Taken and never answered.
                const ssize_t n = rc != 0 ? ::recv(p.cliente, bloco, sizeof bloco, 0) : 0;
                if (n > 0) {
                    QMutexLocker l(&e.trincoContagem);
                    e.contagem.semServidor += n;
                }
                if ((rc != 0 && n <= 0) || std::chrono::steady_clock::now() - p.desde > std::chrono::seconds(10))
                    p.fecha();
                continue;
            }
            if (p.esperaResposta) {
                // The commit's answer came (or never will): the server has
                // made it, and the program is left without it.
                if (rs != 0 || std::chrono::steady_clock::now() - p.desde > std::chrono::seconds(3))
                    p.fecha();
                continue;
            }
            if (rs != 0) {
                const ssize_t n = ::recv(p.servidor, bloco, sizeof bloco, 0);
                if (n == 0 && mantemLinha_) {
                    ::close(std::exchange(p.servidor, -1));
                    p.semServidor = true;
                    p.desde = std::chrono::steady_clock::now();
                    continue;
                }
                if (n <= 0 || !enviaTudo(p.cliente, bloco, n)) {
                    p.fecha();
                    continue;
                }
                QMutexLocker l(&e.trincoContagem);
                e.contagem.recebidos += n;
            }
            if (rc == 0)
                continue;
            const ssize_t n = ::recv(p.cliente, bloco, sizeof bloco, 0);
            if (n <= 0) {
                p.fecha();
                continue;
            }
            p.doCliente.append(bloco, n);
            if (!p.arranque && e.armado == int(Corte::SilencioComOCommit) && temCommit(p.doCliente)) {
                // What came with the COMMIT is lost with it.
                e.armado = -1;
                cortou_ = true;
                p.doCliente.clear();
                p.cala();
                continue;
            }
            // Whole messages, one at a time.
            for (;;) {
                QByteArray& b = p.doCliente;
                qsizetype tamanho = 0;
                if (p.arranque) {
                    if (b.size() < 8)
                        break;
                    tamanho = inteiro(b, 0);
                } else {
                    if (b.size() < 5)
                        break;
                    tamanho = 1 + inteiro(b, 1);
                }
                if (b.size() < tamanho)
                    break;
                const QByteArray mensagem = b.left(tamanho);
                b.remove(0, tamanho);
                {
                    QMutexLocker l(&e.trincoContagem);
                    e.contagem.enviados += mensagem.size();
                    conta(e.contagem, p, p.arranque ? 0 : mensagem[0], mensagem);
                }
                if (p.arranque) {
                    if (inteiro(mensagem, 4) == ProtocoloTres)
                        p.arranque = false;
                } else if (p.cortaNaProxima) {
                    p.fecha();
                    break;
                } else if ((mensagem[0] == 'Q' || mensagem[0] == 'P') && e.armado >= 0 && eCommit(mensagem)) {
                    const Corte corte = Corte(e.armado.exchange(-1));
                    cortou_ = true;
                    if (corte == Corte::AntesDoCommit) {
                        p.fecha();
                        break;
                    }
                    if (corte == Corte::SilencioAntesDoCommit || corte == Corte::SilencioComOCommit) {
                        p.cala();
                        break;
                    }
                    // In a pipeline the COMMIT goes out with its Sync.
                    if (mensagem[0] == 'P')
                        p.corteNaSincronia = int(corte);
                    else
                        depoisDoCommit(p, corte);
                } else if (mensagem[0] == 'S' && p.corteNaSincronia >= 0) {
                    depoisDoCommit(p, Corte(std::exchange(p.corteNaSincronia, -1)));
                }
                if (!enviaTudo(p.servidor, mensagem.constData(), mensagem.size())) {
                    p.fecha();
                    break;
                }
                if (p.esperaResposta)
                    break;
                if (p.calaDepois) {
                    p.cala();
                    break;
                }
            }
        }
        std::erase_if(pares, [](const Par& p) { return !p.aberto(); });
    }
    for (Par& p : pares)
        p.fecha();
}

namespace {

std::optional<int> salvoMantem(int ms)
{
    return ms == EsperasCurtas::Mantem ? std::nullopt : std::optional<int>(ms);
}

} // namespace

EsperasCurtas::EsperasCurtas(int redeMs, int desfechoMs)
    : LimitesEnsaio({.rede = salvoMantem(redeMs), .desfecho = salvoMantem(desfechoMs)})
{
}

LimiteOciosaEnsaio::LimiteOciosaEnsaio(int ms, int longaMs)
    : LimitesEnsaio({.ociosa = ms, .longa = longaMs < 0 ? std::nullopt : std::optional<int>(longaMs)})
{
}

QString atravesDe(const ProxyCorte& proxy, const QString& local)
{
    return noutraMorada(local, [&proxy](Servidor& p) {
        p.host = QStringLiteral("127.0.0.1");
        p.porta = proxy.porta();
        p.modoTls = QStringLiteral("disable");
    });
}

std::unique_ptr<ProxyCorte> proxyPara(const QString& local)
{
    return std::make_unique<ProxyCorte>(LocalAno::servidor(local).porta);
}

int gravacaoCalada(ProxyCorte& proxy, Ligacao& posto, ProxyCorte::Corte corte, const QString& escrita,
                   const std::function<void()>& calada)
{
    Transacao t(posto.db());
    const int processo = Sql::valor(posto.db(), QStringLiteral("SELECT pg_backend_pid()")).toInt();
    Sql::executa(posto.db(), escrita);
    proxy.calaDepoisDoCorte(true);
    proxy.arma(corte);
    std::thread aoCalar;
    if (calada)
        aoCalar = std::thread([&] {
            const QDeadlineTimer prazo(30000);
            while (!proxy.cortou() && !prazo.hasExpired())
                QThread::msleep(2);
            calada();
        });
    try {
        t.commit();
        ADD_FAILURE() << "um commit calado dado por feito";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.detalhe(), Dialecto::textoGravacaoIncerta());
    }
    if (aoCalar.joinable())
        aoCalar.join();
    EXPECT_TRUE(proxy.cortou());
    return processo;
}
