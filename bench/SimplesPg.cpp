/*
 * Runs bare statements through libpq for timing. A Base opens a connection or borrows the
 * program's; an Instrucao prepares its statement there under a name of its own and keeps its
 * values as text between runs. corre sends them and waits, and percorre, inteiro and executa build
 * on it, while envia only queues its statement for conduta to collect. Results from corre and
 * conduta belong to the caller; the other methods clear their own. Failures throw
 * std::runtime_error.
 */
#include "SimplesPg.h"

#include "AnoServidor.h"
#include "Rede.h"

#include "core/Dialecto.h"
#include "core/LocalAno.h"

#include <QAtomicInteger>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace SimplesPg {

namespace {

// The message lives inside the result or the connection, so it is copied before PQclear. A null r
// is allowed: the text then comes from the connection, and PQclear ignores null.
[[noreturn]] void falha(PGconn* c, PGresult* r)
{
    const std::string m = r ? PQresultErrorMessage(r) : PQerrorMessage(c);
    PQclear(r);
    throw std::runtime_error(m);
}

// The server's types read as numbers; any other (text, citext) as text.
bool numero(Oid tipo) { return tipo == 20 || tipo == 21 || tipo == 23 || tipo == 1700; }
constexpr Oid BoolOid = 16;

// Shared by all connections, so two statements prepared on the same one get different names, such
// as simples_0 and simples_1.
QAtomicInteger<int> contador;

} // namespace

namespace {

QString nomeDoAno(const QString& endereco)
{
    QString nome;
    LocalAno::servidor(endereco, &nome);
    return nome;
}

} // namespace

Base::Base(const QString& enderecoAno) : Base(*AnoServidor::servidor(), nomeDoAno(enderecoAno)) {}

Base::Base(const QString& enderecoAno, pg_conn* emprestada)
{
    if (!emprestada) {
        // The temporary Base connects and solta takes away its ownership, so its destructor leaves
        // the connection open. This object keeps propria_ true and closes it later.
        c_ = Base(enderecoAno).solta();
        return;
    }
    c_ = emprestada;
    propria_ = false;
}

// The pointer stays in place and only the ownership goes, so whoever takes the result must close
// it.
pg_conn* Base::solta()
{
    propria_ = false;
    return c_;
}

Base::Base(const Servidor& destino, const QString& baseDados)
{
    // Through the yardsticks' relay when the run sets one (Rede).
    const Servidor servidor = Rede::servidor(destino, Rede::Lado::Simples);
    // As Dialecto::abre opens a program connection.
    const QByteArray host = servidor.host.toUtf8(), porta = QByteArray::number(servidor.porta),
                     utilizador = servidor.utilizador.toUtf8(), senha = servidor.palavraPasse.toUtf8(),
                     base = baseDados.toUtf8(), tls = servidor.modoTls.toUtf8(),
                     opcoes = Dialecto::opcoesSessao().toUtf8();
    const char* chaves[] = {"host", "port", "user", "password", "dbname", "sslmode", "options", nullptr};
    // An empty password is passed as null, which libpq treats as not given and looks for in its
    // usual defaults. The pointers refer to the byte arrays above, which must live until the
    // connect call returns.
    const char* valores[] = {host.constData(), porta.constData(), utilizador.constData(),
                             senha.isEmpty() ? nullptr : senha.constData(), base.constData(), tls.constData(),
                             opcoes.constData(), nullptr};
    // The 0 makes libpq take dbname literally instead of expanding it as a connection string.
    c_ = PQconnectdbParams(chaves, valores, 0);
    if (PQstatus(c_) != CONNECTION_OK) {
        // A constructor that throws gets no destructor call, so the connection is closed here,
        // after its message is copied.
        const std::string m = PQerrorMessage(c_);
        PQfinish(c_);
        throw std::runtime_error(m);
    }
}

Base::~Base()
{
    if (propria_)
        PQfinish(c_);
}

void Base::executa(const char* sql)
{
    PGresult* r = PQexec(c_, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        falha(c_, r);
    PQclear(r);
}

Instrucao::Instrucao(pg_conn* c, const char* sql) : c_(c)
{
    nome_ = "simples_" + QByteArray::number(contador.fetchAndAddRelaxed(1));
    PGresult* r = PQprepare(c_, nome_.constData(), sql, 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        falha(c_, r);
    PQclear(r);
    // The number of values, which the prepare's result does not carry.
    r = PQdescribePrepared(c_, nome_.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        falha(c_, r);
    // One place for each parameter: a statement using $1 to $3 gets three, with position 3 at
    // index 2. They start as null arrays, so a value never bound goes as Null, and at() throws for
    // a position out of range.
    valores_.resize(size_t(PQnparams(r)));
    PQclear(r);
}

Instrucao& Instrucao::texto(int i, const QString& v)
{
    valores_.at(size_t(i - 1)) = v.isNull() ? QByteArray() : v.toUtf8();
    // A null array stands for Null when sent, so an empty but non-null text is given an empty
    // array that is not null.
    if (!v.isNull() && valores_[size_t(i - 1)].isNull())
        valores_[size_t(i - 1)] = QByteArray("", 0);
    return *this;
}

Instrucao& Instrucao::texto(int i, const char* v)
{
    valores_.at(size_t(i - 1)) = v ? QByteArray(v) : QByteArray();
    return *this;
}

Instrucao& Instrucao::inteiro(int i, std::int64_t v)
{
    valores_.at(size_t(i - 1)) = QByteArray::number(qint64(v));
    return *this;
}

pg_result* Instrucao::corre()
{
    const char* v[64];
    const int n = int(valores_.size());
    for (int i = 0; i < n && i < 64; ++i)
        v[i] = valores_[size_t(i)].isNull() ? nullptr : valores_[size_t(i)].constData();
    // The final 0 asks for results in text form, which percorre, inteiro and soma rely on when
    // they parse digits.
    PGresult* r = PQexecPrepared(c_, nome_.constData(), n, v, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        falha(c_, r);
    return r;
}

void Instrucao::envia()
{
    const char* v[64];
    const int n = int(valores_.size());
    for (int i = 0; i < n && i < 64; ++i)
        v[i] = valores_[size_t(i)].isNull() ? nullptr : valores_[size_t(i)].constData();
    // Success here means only that the statement was queued; an error from the server shows up
    // when conduta reads the results.
    if (!PQsendQueryPrepared(c_, nome_.constData(), n, v, nullptr, nullptr, 0))
        throw std::runtime_error(PQerrorMessage(c_));
}

std::vector<pg_result*> conduta(pg_conn* c, std::initializer_list<Instrucao*> instrucoes)
{
    if (!PQenterPipelineMode(c))
        throw std::runtime_error(PQerrorMessage(c));
    for (Instrucao* i : instrucoes)
        i->envia();
    if (!PQpipelineSync(c))
        throw std::runtime_error(PQerrorMessage(c));
    std::vector<pg_result*> resultados;
    std::string erro;
    // Each statement's result, then the null that ends it; then the Sync's.
    for (size_t i = 0; i < instrucoes.size(); ++i) {
        PGresult* r = PQgetResult(c);
        const ExecStatusType e = PQresultStatus(r);
        // Only the first failure's message is kept. If the second of three statements fails, the
        // third comes back as PGRES_PIPELINE_ABORTED, which would say nothing of the cause.
        if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK && erro.empty())
            erro = e == PGRES_PIPELINE_ABORTED ? "pipeline abortado" : PQresultErrorMessage(r);
        resultados.push_back(r);
        while (PGresult* fim = PQgetResult(c))
            PQclear(fim);
    }
    // The Sync's own result must be read before PQexitPipelineMode, which refuses while results
    // are pending.
    PGresult* sync = PQgetResult(c);
    PQclear(sync);
    PQexitPipelineMode(c);
    // Throws only after everything is read and the pipeline left, so the connection can be used
    // again; the results are cleared here because the caller never receives them.
    if (!erro.empty()) {
        for (PGresult* r : resultados)
            PQclear(r);
        throw std::runtime_error(erro);
    }
    return resultados;
}

Instrucao::Figuras Instrucao::percorre(int colunaSoma)
{
    PGresult* r = corre();
    Figuras f;
    const int linhas = PQntuples(r), colunas = PQnfields(r);
    std::int64_t soma = 0;
    for (int l = 0; l < linhas; ++l) {
        for (int c = 0; c < colunas; ++c) {
            // A Null adds nothing to the sums, but its row is still counted.
            if (PQgetisnull(r, l, c))
                continue;
            const Oid tipo = PQftype(r, c);
            const char* valor = PQgetvalue(r, l, c);
            if (numero(tipo)) {
                const std::int64_t v = std::strtoll(valor, nullptr, 10);
                soma += v;
                if (c == colunaSoma)
                    f.soma += v;
            } else if (tipo == BoolOid) {
                // Booleans arrive as the text t or f; a true one adds 1.
                soma += *valor == 't';
            } else {
                const QString t = QString::fromUtf8(valor, PQgetlength(r, l, c));
                soma += t.size();
            }
        }
        ++f.linhas;
    }
    PQclear(r);
    benchmark::DoNotOptimize(soma);
    return f;
}

std::int64_t Instrucao::inteiro()
{
    PGresult* r = corre();
    if (PQntuples(r) < 1) {
        PQclear(r);
        throw std::runtime_error("sem linha");
    }
    // A Null first column reads as an empty string and so gives 0.
    const std::int64_t v = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    PQclear(r);
    return v;
}

void Instrucao::executa() { PQclear(corre()); }

// Reads the result without clearing it, so it stays the caller's. The sums follow the order of
// colunas: {2, 0} puts column 2's total in somas[0] and column 0's in somas[1].
Figuras soma(pg_result* r, std::initializer_list<int> colunas)
{
    Figuras f;
    f.somas.assign(colunas.size(), 0);
    f.linhas = PQntuples(r);
    for (int l = 0; l < f.linhas; ++l) {
        size_t i = 0;
        for (int c : colunas)
            f.somas[i++] += std::strtoll(PQgetvalue(r, l, c), nullptr, 10);
    }
    return f;
}

QByteArray numera(const QString& sql)
{
    int parametros = 0;
    return Dialecto::parametrosServidor(sql, parametros);
}

} // namespace SimplesPg
