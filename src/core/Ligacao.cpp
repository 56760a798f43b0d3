#include "core/Ligacao.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/LigacoesGuardadas.h"
#include "core/LocalAno.h"
#include "core/Pq.h"
#include "core/PreparadasLigacao.h"
#include "core/SemCaixa.h"
#include "core/SomasMes.h"
#include "core/Sql.h"
#include "core/TextoLigavel.h"

#include <QAtomicInteger>
#include <QMutex>
#include <QMutexLocker>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtNumeric>

#include <sqlite3.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

QAtomicInteger<int> contador;

QString textoArg(sqlite3_value* v)
{
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(v));
    return p ? QString::fromUtf16(p, sqlite3_value_bytes16(v) / 2) : QString();
}

void devolveTexto(sqlite3_context* ctx, const QString& texto)
{
    // A function may cut a pair in two (mid, left).
    const QString s = Sql::textoLigavel(texto);
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// mid(text, start[, length]), 1-based as the program's statements always wrote it.
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textoArg(argv[0]);
    const qsizetype inicio = qMax<qsizetype>(1, sqlite3_value_int64(argv[1])) - 1;
    const qsizetype tamanho = argc > 2 ? qMax<sqlite3_int64>(0, sqlite3_value_int64(argv[2])) : -1;
    devolveTexto(ctx, s.mid(inicio, tamanho));
}

std::string_view textoUtf8(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, std::size_t(sqlite3_value_bytes(v))) : std::string_view();
}

// lower() and upper() in place of the engine's (ASCII letters only), and the
// program's lcase() and ucase() alike: every letter, as a server's.
template <bool (*mapa)(std::string_view, QByteArray&)>
void fnCaixa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view t = textoUtf8(argv[0]);
    QByteArray r;
    if (mapa(t, r))
        sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
    else if (tipo == SQLITE_TEXT)
        sqlite3_result_value(ctx, argv[0]);
    else
        sqlite3_result_text(ctx, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

// like(pattern, text[, escape]), what X LIKE Y [ESCAPE Z] calls, in place of
// the engine's (ASCII letters only): every letter folded, and "\" the
// escape when none is given, as on a server. It also keeps the engine from
// reading a NOCASE index for a LIKE prefix in its own folding.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    char32_t escape = u'\\';
    if (argc > 2) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        const std::string_view e = textoUtf8(argv[2]);
        if (e.size() == 1 && uchar(e[0]) < 0x80) {
            escape = char32_t(e[0]);
        } else if (e.empty()) {
            escape = 0;
        } else {
            const QList<uint> c = QString::fromUtf8(e.data(), qsizetype(e.size())).toUcs4();
            if (c.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = c[0];
        }
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view padrao = textoUtf8(argv[0]);
    const std::string_view texto = textoUtf8(argv[1]);
    switch (SemCaixa::semelhante(padrao, texto, escape)) {
    case SemCaixa::Semelhanca::Sim:
        sqlite3_result_int(ctx, 1);
        break;
    case SemCaixa::Semelhanca::Nao:
        sqlite3_result_int(ctx, 0);
        break;
    case SemCaixa::Semelhanca::EscapeNoFim:
        sqlite3_result_error(ctx, "LIKE pattern must not end with escape character", -1);
        break;
    }
}

// NOCASE of a file whose indexes were built folding every letter.
int nocaseTodasLetras(void*, int na, const void* a, int nb, const void* b)
{
    return SemCaixa::compara(std::string_view(static_cast<const char*>(a), std::size_t(na)),
                             std::string_view(static_cast<const char*>(b), std::size_t(nb)));
}

// The engine's own NOCASE, for a connection that must fold as an older file
// does again: ASCII letters folded, then the bytes, a shorter text first.
int nocaseAscii(void*, int na, const void* a, int nb, const void* b)
{
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    const auto dobra = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    for (int i = 0, n = qMin(na, nb); i < n; ++i) {
        if (const int d = dobra(p[i]) - dobra(q[i]))
            return d;
    }
    return na - nb;
}

void registaNocase(sqlite3* h, Ligacao::Dobra dobra)
{
    const int rc = sqlite3_create_collation_v2(
        h, "NOCASE", SQLITE_UTF8, nullptr, dobra == Ligacao::Dobra::TodasLetras ? nocaseTodasLetras : nocaseAscii,
        nullptr);
    if (rc != SQLITE_OK)
        throw ErroBD::deSqlite(h, rc);
}

// somames(month, amount[, n]), an aggregate: the sums of the amounts by month,
// as the text of twelve integers joined by "," (January first). A row whose
// month is not 1 to 12 or whose amount is Null adds nothing; an amount that
// is neither an integer nor Null fails the statement, as every reader of an
// amount does (ErroBD::ConversaoInvalida), and a sum beyond 64 bits fails it
// with "integer overflow". With n, each
// stored amount is divided by n and rounded to four decimals by the amount
// type's own rule before it is added (a sum in thousands, row by row). Month sums
// without GROUP BY: a sort of a heading's rows would cost more than the
// reading of them.
struct SomasMes {
    qint64 v[12];
};

// Adds the amount (argv[0], with its divisor in argv[1] when argc is 2) to
// the month's sum.
void somaNoMes(sqlite3_context* ctx, sqlite3_int64 mes, int argc, sqlite3_value** argv)
{
    auto* s = static_cast<SomasMes*>(sqlite3_aggregate_context(ctx, sizeof(SomasMes)));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (mes < 1 || mes > 12 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        // Another tool may have written a text or a real: read as an integer
        // it would count as something else.
        sqlite3_result_error(ctx, ErroBD::TextoConversaoInvalida, -1);
        return;
    }
    qint64 valor = sqlite3_value_int64(argv[0]);
    if (argc > 1) {
        const sqlite3_int64 divisor = sqlite3_value_int64(argv[1]);
        if (divisor == 0) {
            sqlite3_result_error(ctx, "somames: argumento inválido", -1);
            return;
        }
        try {
            valor = Montante::deBruto(valor).divide(divisor).bruto();
        } catch (const std::exception&) {
            sqlite3_result_error(ctx, "integer overflow", -1);
            return;
        }
    }
    qint64& soma = s->v[mes - 1];
    if (qAddOverflow(soma, valor, &soma))
        sqlite3_result_error(ctx, "integer overflow", -1);
}

void passoSomaMes(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        somaNoMes(ctx, 0, argc - 1, argv + 1);
        return;
    }
    somaNoMes(ctx, sqlite3_value_int64(argv[0]), argc - 1, argv + 1);
}

// The month of a date as substr(date, 6, 2) would give it and an integer
// reading of that text would read it (leading blanks, a sign, then digits),
// without making the text: 0 when there is none.
sqlite3_int64 mesDaData(sqlite3_value* data)
{
    const auto* t = sqlite3_value_text(data);
    if (!t)
        return 0;
    const int n = sqlite3_value_bytes(data);
    // Characters, not bytes, as substr counts them.
    int i = 0;
    for (int caracteres = 0; i < n && caracteres < 5; ++caracteres)
        for (++i; i < n && (t[i] & 0xC0) == 0x80; ++i) {
        }
    const int fim = i < n ? qMin(n, i + 2) : i; // two ASCII characters at most count
    return mesDoTexto(t + i, fim - i);
}

// somamesdata(date, amount[, n]): somames of the date's month, read from
// the date as stored ("yyyy-mm-dd") without a substr a row.
void passoSomaMesData(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    somaNoMes(ctx, mesDaData(argv[0]), argc - 1, argv + 1);
}

void fimSomaMes(sqlite3_context* ctx)
{
    const auto* s = static_cast<const SomasMes*>(sqlite3_aggregate_context(ctx, 0));
    QByteArray r;
    for (int i = 0; i < 12; ++i) {
        if (i > 0)
            r += ',';
        r += QByteArray::number(s ? s->v[i] : 0);
    }
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void registaFuncoes(sqlite3* h)
{
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "mid", 2, flags, nullptr, fnMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "mid", 3, flags, nullptr, fnMid, nullptr, nullptr, nullptr);
    constexpr int utf8 = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const char* nome : {"lower", "lcase"})
        sqlite3_create_function_v2(h, nome, 1, utf8, nullptr, fnCaixa<SemCaixa::minusculas>, nullptr, nullptr,
                                   nullptr);
    for (const char* nome : {"upper", "ucase"})
        sqlite3_create_function_v2(h, nome, 1, utf8, nullptr, fnCaixa<SemCaixa::maiusculas>, nullptr, nullptr,
                                   nullptr);
    for (int argumentos : {2, 3})
        sqlite3_create_function_v2(h, "like", argumentos, utf8, nullptr, fnLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "somames", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, passoSomaMes,
                               fimSomaMes, nullptr);
    sqlite3_create_function_v2(h, "somames", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, passoSomaMes,
                               fimSomaMes, nullptr);
    for (int argumentos : {2, 3})
        sqlite3_create_function_v2(h, "somamesdata", argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   passoSomaMesData, fimSomaMes, nullptr);
}

} // namespace

Ligacao::Ligacao(const QString& caminho, const QString& nome, Uso uso)
    : nome_(nome.isEmpty() ? QStringLiteral("publ_%1").arg(contador.fetchAndAddRelaxed(1)) : nome)
{
    if (LocalAno::eServidor(caminho)) {
        QString base;
        Servidor servidor = LocalAno::servidor(caminho, &base);
        servidor.palavraPasse = LocalAno::palavraPasse(servidor);
        db_ = Dialecto::abre(nome_, servidor, base, uso == Uso::Leitura);
        return;
    }
    if (!QFileInfo(caminho).isFile())
        throw ErroBD(ErroBD::NaoEncontroFicheiro, caminho);
    // SQLite takes an empty file for a new database and would write one into
    // it. Only its size is looked at: a descriptor of our own opened and closed
    // on the file would drop the locks other connections hold on it. A foreign
    // file the engine refuses itself, before writing anything.
    if (QFileInfo(caminho).size() == 0)
        throw ErroBD(ErroBD::BaseDadosInvalida, caminho);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    db_.setDatabaseName(caminho);
    try {
        if (!db_.open())
            throw ErroBD::deQSqlError(db_.lastError(), db_);
        prepara(db_);
        if (uso == Uso::Leitura)
            Sql::executa(db_, Dialecto(Dialecto::Motor::SQLite).soLeitura());
    } catch (...) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome_);
        throw;
    }
}

Ligacao::Ligacao(Guardada, const QString& nome, const QString& local)
    : nome_(nome), guardaEm_(local), db_(QSqlDatabase::database(nome, false))
{
}

std::unique_ptr<Ligacao> Ligacao::daJanela(const QString& caminho)
{
    if (!LocalAno::eServidor(caminho))
        return std::make_unique<Ligacao>(caminho);
    if (const QString guardada = LigacoesGuardadas::toma(caminho); !guardada.isEmpty())
        return std::unique_ptr<Ligacao>(new Ligacao(Guardada{}, guardada, caminho));
    auto r = std::make_unique<Ligacao>(caminho);
    r->guardaEm_ = caminho;
    return r;
}

void Ligacao::fechaGuardada(const QString& nome)
{
    // Not kept again: no place to keep it in.
    const Ligacao fechada(Guardada{}, nome, QString());
}

Ligacao::~Ligacao()
{
    if (!guardaEm_.isEmpty() && LigacoesGuardadas::guarda(guardaEm_, nome_, db_))
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome_);
}

namespace {

// The file's connection settings, at once and once in use (the dialect's).
const char* const PragmasBase = Dialecto::opcoesFicheiro();
const char* const PragmasUso = Dialecto::opcoesFicheiroEmUso();

// Both cost on a connection's first statement: every page it touches is
// mapped (a page fault each, where the system makes them dear) and unmapped
// at the close, and the larger cache is memory taken page by page. A window
// that opens a connection to read one list would pay that and gain nothing;
// so a connection's first statement runs at SQLite's own settings, and the
// map and cache come with its second statement or its first write
// transaction. Kept by driver, one per open connection.
struct PorUsar {
    QMutex trinco;
    std::unordered_map<const QSqlDriver*, bool> primeiraFeita;
    std::atomic<int> quantas = 0;
};

PorUsar& porUsar()
{
    static PorUsar* p = new PorUsar; // never destroyed: drivers may go after static destruction
    return *p;
}

void esquece(const QSqlDriver* driver)
{
    PorUsar& p = porUsar();
    QMutexLocker l(&p.trinco);
    if (p.primeiraFeita.erase(driver))
        --p.quantas;
}

void executaPragmas(sqlite3* h, const char* sql)
{
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ErroBD::deSqlite(h, rc);
}

// Sets the in-use settings when the connection is still waiting for them and
// `agora` or its first statement is done.
void usa(QSqlDatabase& db, bool agora)
{
    PorUsar& p = porUsar();
    if (p.quantas.load(std::memory_order_relaxed) == 0)
        return;
    const QSqlDriver* driver = db.driver();
    {
        QMutexLocker l(&p.trinco);
        auto e = p.primeiraFeita.find(driver);
        if (e == p.primeiraFeita.end())
            return;
        if (!agora && !e->second) {
            e->second = true;
            return;
        }
        p.primeiraFeita.erase(e);
        --p.quantas;
    }
    if (sqlite3* h = handleSqlite(db))
        executaPragmas(h, PragmasUso);
}

} // namespace

const QByteArray& Ligacao::pragmas()
{
    static const QByteArray p = QByteArray(PragmasBase) + PragmasUso;
    return p;
}

namespace {

// The mark of a file whose text indexes are in the order of every letter
// folded (Ligacao::Dobra): its user_version, from this one on.
constexpr int VersaoTodasLetras = 1;

int versao(sqlite3* h)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(h, "PRAGMA main.user_version", -1, &s, nullptr);
    int v = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            v = sqlite3_column_int(s, 0);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW)
        throw ErroBD::deSqlite(h, rc);
    return v;
}

Ligacao::Dobra dobraDe(sqlite3* h)
{
    return versao(h) >= VersaoTodasLetras ? Ligacao::Dobra::TodasLetras : Ligacao::Dobra::Ascii;
}

} // namespace

void Ligacao::prepara(QSqlDatabase& db)
{
    sqlite3* h = handleSqlite(db);
    if (!h)
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Ligação sem motor SQLite."));
    sqlite3_extended_result_codes(h, 1);
    registaFuncoes(h);
    executaPragmas(h, PragmasBase);
    sqlite3_busy_timeout(h, Dialecto::limiteBloqueioMs());
    // NOCASE under its own name, in place of the engine's, and not a
    // collation of another name: the layout declares its texts TEXT COLLATE
    // NOCASE, so no table is made again, and what other tools open (a
    // spreadsheet's connector reading planoexcel or folhaexcel, the
    // integration export) still knows every column's collation; under a name
    // of ours they could not compare, sort or write those columns at all.
    // They fold ASCII letters only, as before. The engine's NOCASE stays
    // until the file's indexes are in this order (dobraDe, usaDobra).
    if (dobraDe(h) == Dobra::TodasLetras)
        registaNocase(h, Dobra::TodasLetras);
    QSqlDriver* driver = db.driver();
    PorUsar& p = porUsar();
    QMutexLocker l(&p.trinco);
    if (p.primeiraFeita.try_emplace(driver, false).second) {
        ++p.quantas;
        QObject::connect(driver, &QObject::destroyed, [driver] { esquece(driver); });
    }
}

void Ligacao::emUso(QSqlDatabase& db)
{
    retoma(db);
    usa(db, false);
}

void Ligacao::completa(QSqlDatabase& db)
{
    retoma(db);
    usa(db, true);
}

namespace {

// What is known of each server connection, by driver (one per open
// connection): whether a transaction may be open on it, and the identity
// of the server its session is on and whether its writes leave marks, with
// the session they were read on (its libpq connection and server process: a
// session opened again reads them afresh). An entry goes with its driver.
struct EstadoLigacao {
    Ligacao::Transaccao aberta = Ligacao::Transaccao::Nenhuma;
    const PGconn* sessao = nullptr;
    int processo = 0;
    QByteArray servidor;
    bool marcas = false;
    // The server process of the session a transaction is open on; and those
    // of sessions lost while one was (a line cut or gone silent): they may
    // still run there, the transaction open and its rows held, until they
    // are ended.
    int processoAberta = 0;
    QList<int> perdidas;
};

struct Estados {
    QMutex trinco;
    std::unordered_map<const QSqlDriver*, EstadoLigacao> porDriver;
};

Estados& estados()
{
    static Estados* e = new Estados; // never destroyed, as porUsar()
    return *e;
}

// The entry of `driver`, made when missing, changed by `altera` under the
// lock.
template <typename F>
void alteraEstado(QSqlDriver* driver, F altera)
{
    Estados& todos = estados();
    QMutexLocker l(&todos.trinco);
    const auto [e, novo] = todos.porDriver.try_emplace(driver);
    altera(e->second);
    if (novo)
        QObject::connect(driver, &QObject::destroyed, [driver] {
            Estados& restantes = estados();
            QMutexLocker fecho(&restantes.trinco);
            restantes.porDriver.erase(driver);
        });
}

// Whether the server sent anything on an idle connection (or its socket is
// closed or cannot be asked), without waiting.
bool chegouAlgo(PGconn* c)
{
    pollfd p{pq::PQsocket(c), POLLIN, 0};
    return p.fd < 0 || ::poll(&p, 1, 0) != 0;
}

// What the messages read on an idle connection say: whether one was the
// server ending the session (an error of severity FATAL or PANIC), each
// handed on to the receiver that was there.
struct AvisosOcioso {
    PQnoticeReceiver antes = nullptr;
    bool terminada = false;
};

void avisoRecebido(void* arg, const PGresult* r)
{
    auto* avisos = static_cast<AvisosOcioso*>(arg);
    const char* gravidade = pq::PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (gravidade && (qstrcmp(gravidade, "FATAL") == 0 || qstrcmp(gravidade, "PANIC") == 0))
        avisos->terminada = true;
    if (avisos->antes)
        avisos->antes(nullptr, r);
}

// Whether what came on an idle connection, read and not yet parsed, ends
// its session. That message may be all that comes: the line may stay up
// after the server's process has gone (a relay, a router or a firewall
// keeping it), and its close never comes. Qt's driver sets no receiver of
// its own: the library's, which takes no argument, is the one put back.
bool sessaoTerminada(PGconn* c)
{
    AvisosOcioso avisos;
    avisos.antes = pq::PQsetNoticeReceiver(c, avisoRecebido, &avisos);
    // Parses what was read; an error while idle goes to the receiver.
    pq::PQisBusy(c);
    pq::PQsetNoticeReceiver(c, avisos.antes, nullptr);
    return avisos.terminada;
}

Ligacao::Transaccao transaccaoAberta(const QSqlDriver* driver)
{
    Estados& todos = estados();
    QMutexLocker l(&todos.trinco);
    const auto e = todos.porDriver.find(driver);
    return e != todos.porDriver.end() ? e->second.aberta : Ligacao::Transaccao::Nenhuma;
}

} // namespace

bool Ligacao::retomaParaRepetir(QSqlDatabase& db, const ErroBD& erro)
{
    QSqlDriver* driver = db.driver();
    if (erro.numero() != ErroBD::SemLigacaoServidor || !driver || driver->dbmsType() != QSqlDriver::PostgreSQL
        || transaccaoAberta(driver) != Transaccao::Nenhuma)
        return false;
    if (PGconn* c = Dialecto::ligacaoServidor(db); c && pq::PQstatus(c) == CONNECTION_OK)
        return false;
    retoma(db);
    return true;
}

bool Ligacao::escritaAberta(const QSqlDatabase& db)
{
    const QSqlDriver* driver = db.driver();
    return driver && transaccaoAberta(driver) == Transaccao::Escrita;
}

void Ligacao::marcaTransaccao(QSqlDatabase& db, Transaccao aberta)
{
    QSqlDriver* driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return;
    // Only a session open answers its process: one lost has it no more.
    const PGconn* c = Dialecto::ligacaoServidor(db);
    const int processo = c ? pq::PQbackendPID(c) : 0;
    alteraEstado(driver, [aberta, processo](EstadoLigacao& e) {
        if (aberta != Transaccao::Nenhuma) {
            e.processoAberta = processo;
        } else if (processo == 0 && e.processoAberta != 0 && !e.perdidas.contains(e.processoAberta)) {
            // Over here, and on the server perhaps not.
            e.perdidas << e.processoAberta;
        }
        if (aberta == Transaccao::Nenhuma)
            e.processoAberta = 0;
        e.aberta = aberta;
    });
}

namespace {

// What was read of the server by the session now open on `db`: nothing
// where another session read it.
EstadoLigacao daSessao(const QSqlDatabase& db)
{
    const PGconn* c = Dialecto::ligacaoServidor(db);
    if (!c)
        return {};
    Estados& todos = estados();
    QMutexLocker l(&todos.trinco);
    const auto e = todos.porDriver.find(db.driver());
    if (e == todos.porDriver.end() || e->second.sessao != c || e->second.processo != pq::PQbackendPID(c))
        return {};
    return e->second;
}

} // namespace

QByteArray Ligacao::identidadeServidor(const QSqlDatabase& db) { return daSessao(db).servidor; }

bool Ligacao::marcasServidor(const QSqlDatabase& db) { return daSessao(db).marcas; }

void Ligacao::guardaIdentidadeServidor(QSqlDatabase& db, const QByteArray& servidor, bool marcas)
{
    PGconn* c = Dialecto::ligacaoServidor(db);
    if (!c)
        return;
    const int processo = pq::PQbackendPID(c);
    alteraEstado(db.driver(), [&](EstadoLigacao& e) {
        e.sessao = c;
        e.processo = processo;
        e.servidor = servidor;
        e.marcas = marcas;
    });
}

void Ligacao::retoma(QSqlDatabase& db, SessaoPerdida perdida)
{
    QSqlDriver* driver = db.driver();
    // The driver's own answer: a file's statements pay no more than that.
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return;
    if (PGconn* c = Dialecto::ligacaoServidor(db); c && pq::PQstatus(c) == CONNECTION_OK) {
        // Inside a transaction, or a statement still running: as it is.
        if (pq::PQtransactionStatus(c) != PQTRANS_IDLE)
            return;
        // Between statements: a session the server ended meanwhile left its
        // last message and, as a rule, a closed socket. Whether anything
        // came is asked without waiting, and only then read (the message,
        // then the end): a live session costs a statement one question, not
        // two reads. The message alone ends it too: a line whose close
        // never came would otherwise take the next statement, and a save's
        // start, to a session that is gone.
        if (!chegouAlgo(c))
            return;
        for (int i = 0; i < 2 && pq::PQstatus(c) == CONNECTION_OK; ++i)
            if (!pq::PQconsumeInput(c))
                break;
        if (pq::PQstatus(c) == CONNECTION_OK) {
            if (!sessaoTerminada(c))
                return;
            // Its line goes with it, so that nothing sent on the way out (a
            // statement's deallocation, the goodbye) waits on it.
            ::shutdown(pq::PQsocket(c), SHUT_RDWR);
        }
    }
    if (transaccaoAberta(driver) != Transaccao::Nenhuma)
        return;
    // The statements of the lost session: Qt's go first, while the driver
    // still holds it; the direct ones are prepared again by session.
    PreparadasLigacao::esqueceTodas(db);
    db.close();
    if (!db.open())
        throw Dialecto(Dialecto::Motor::PostgreSQL).erro(db.lastError(), db);
    if (perdida == SessaoPerdida::Termina)
        terminaPerdidas(db);
}

namespace {

QList<int> perdidasDe(const QSqlDriver* driver)
{
    Estados& todos = estados();
    QMutexLocker l(&todos.trinco);
    const auto e = todos.porDriver.find(driver);
    return e != todos.porDriver.end() ? e->second.perdidas : QList<int>();
}

} // namespace

void Ligacao::terminaSessao(QSqlDatabase& db, int processo)
{
    // Nothing of it is read: an ended session or one already gone is
    // equally done with.
    Sql::valor(db, Dialecto::terminaProcesso(), {processo, Dialecto::nomeSessao(db)});
    alteraEstado(db.driver(), [processo](EstadoLigacao& e) { e.perdidas.removeAll(processo); });
}

void Ligacao::terminaPerdidas(QSqlDatabase& db)
{
    for (const int processo : perdidasDe(db.driver()))
        terminaSessao(db, processo);
}

void Ligacao::criaFicheiro(const QString& caminho, int tamanhoPagina)
{
    // Created owner-only before the engine writes anything into it.
    FicheiroAno::criaPrivado(caminho);
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        rc = sqlite3_exec(h, Dialecto::opcoesFicheiroNovo(tamanhoPagina).constData(), nullptr, nullptr, nullptr);
    }
    // Translated while the handle still holds the failure's message.
    const std::optional<ErroBD> erro =
        rc == SQLITE_OK ? std::nullopt : std::optional<ErroBD>(Dialecto::erroSqlite(h, rc));
    sqlite3_close(h);
    if (erro) {
        FicheiroAno::remove(caminho);
        throw *erro;
    }
}

Ligacao::Dobra Ligacao::dobra(QSqlDatabase& db)
{
    sqlite3* h = handleSqlite(db);
    return h ? dobraDe(h) : Dobra::TodasLetras;
}

void Ligacao::usaDobra(QSqlDatabase& db, Dobra dobra)
{
    if (sqlite3* h = handleSqlite(db))
        registaNocase(h, dobra);
}

void Ligacao::acertaDobra(QSqlDatabase& db)
{
    if (sqlite3* h = handleSqlite(db))
        registaNocase(h, dobraDe(h));
}

void Ligacao::marcaDobra(QSqlDatabase& db)
{
    sqlite3* h = handleSqlite(db);
    if (!h)
        return;
    if (versao(h) < VersaoTodasLetras)
        executaPragmas(h, ("PRAGMA main.user_version=" + QByteArray::number(VersaoTodasLetras)).constData());
    registaNocase(h, Dobra::TodasLetras);
}
