#include "core/Dialecto.h"

#include "core/ActualizacaoEsquema.h"
#include "core/DialectoCorrida.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/Pq.h"
#include "core/Recursos.h"
#include "core/Sql.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Identifiers built here from a year: checked, never user text.
QString nomeVerificado(int ano)
{
    const QString nome = Dialecto::nomeBaseDados(ano);
    if (ano < 0 || !FicheiroAno::anoValido(FicheiroAno::anoDoNome(nome)))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Ano inválido: %1").arg(ano));
    return nome;
}

QAtomicInteger<int> contador;

std::atomic<int> esperaRede{16000};
std::atomic<int> limiteTransaccaoOciosa{20000};
std::atomic<int> limiteTransaccaoLonga{300000};
std::atomic<int> limiteBloqueio{5000};
constexpr int EsperaLigacao = 10;

// The system's probes that find a silent line lost within `ms`: they begin
// after half of it idle, and the system gives up on what it sent, or on its
// probes, once the whole of it went unanswered (the user timeout governs
// both where the system has it; the count, elsewhere). The system weighs the
// user timeout against the probes only when one falls due (after half the
// bound, then every quarter of it): for 16 s at 8, 12 and 16 s, the last on
// the bound itself.
struct Sondas {
    int inactiva;
    int intervalo;
    int quantas;
    int limite;

    explicit Sondas(int ms)
        : inactiva(std::max(1, ms / 2000)), intervalo(std::max(1, ms / 4000)),
          quantas(std::max(1, (ms / 1000 - inactiva) / intervalo)), limite(ms)
    {
    }
};

// libpq's settings of the workstation's side of the line.
QString opcoesRede(const Sondas& s)
{
    return QStringLiteral("keepalives=1;keepalives_idle=%1;keepalives_interval=%2;keepalives_count=%3;"
                          "tcp_user_timeout=%4")
        .arg(s.inactiva)
        .arg(s.intervalo)
        .arg(s.quantas)
        .arg(s.limite);
}

// The server's side of the session: the same probes and the same bound on
// what it sends, so that a session whose workstation is gone ends on the
// server too, not after the system's two hours; and a transaction left idle
// between round trips longer than `ociosaMs` ends with its session, whatever
// the line does (a relay in between may answer the probes for a station
// that is gone). Any role sets these for its own session.
QString opcoesSessaoServidor(const Sondas& s, int ociosaMs)
{
    return QStringLiteral(" -c tcp_keepalives_idle=%1 -c tcp_keepalives_interval=%2 -c tcp_keepalives_count=%3 "
                          "-c tcp_user_timeout=%4 -c idle_in_transaction_session_timeout=%5")
        .arg(s.inactiva)
        .arg(s.intervalo)
        .arg(s.quantas)
        .arg(s.limite)
        .arg(ociosaMs);
}

// The name each connection gives its sessions on the server (libpq's
// application_name): a number drawn for the connection, so that a session
// of it left behind on the server is told apart from any other that took
// its process number since; in a run (DialectoCorrida), the run's mark and a
// number of its own.
const QRegularExpression& nomeNasOpcoes()
{
    static const QRegularExpression nome(QStringLiteral(R"(\bapplication_name=(publ-[0-9a-z-]+))"));
    return nome;
}

} // namespace

int Dialecto::defineEsperaRede(int ms) { return esperaRede.exchange(ms); }

int Dialecto::esperaRedeMs() { return esperaRede.load(); }

int Dialecto::defineLimiteBloqueio(int ms) { return limiteBloqueio.exchange(ms); }

int Dialecto::limiteBloqueioMs() { return limiteBloqueio.load(); }

int Dialecto::defineLimiteOciosa(int ms) { return limiteTransaccaoOciosa.exchange(ms); }

int Dialecto::limiteOciosa() { return limiteTransaccaoOciosa.load(); }

int Dialecto::defineLimiteOciosaLonga(int ms) { return limiteTransaccaoLonga.exchange(ms); }

int Dialecto::limiteOciosaLongaMs() { return limiteTransaccaoLonga.load(); }

QString Dialecto::limiteOciosaLonga()
{
    return QStringLiteral("SET LOCAL idle_in_transaction_session_timeout = %1").arg(limiteTransaccaoLonga.load());
}

QString Dialecto::nomeSessao(const QSqlDatabase& db)
{
    return nomeNasOpcoes().match(db.connectOptions()).captured(1);
}

int Dialecto::defineEsperaLigacao(QSqlDatabase& db, int segundos)
{
    static const QRegularExpression espera(QStringLiteral(R"(\bconnect_timeout=(\d+))"));
    QString opcoes = db.connectOptions();
    const QRegularExpressionMatch m = espera.match(opcoes);
    if (!m.hasMatch())
        return EsperaLigacao;
    opcoes.replace(m.capturedStart(1), m.capturedLength(1), QString::number(std::max(2, segundos)));
    db.setConnectOptions(opcoes);
    return m.captured(1).toInt();
}

void Dialecto::executaNoServidor(QSqlDatabase& db, const QString& instrucoes)
{
    PGconn* c = ligacaoServidor(db);
    if (!c)
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Instruções do servidor numa ligação sem servidor."));
    // The last result is the failure's when one failed: the server skips
    // the statements after it.
    PGresult* r = pq::PQexec(c, instrucoes.toUtf8().constData());
    const ExecStatusType estado = pq::PQresultStatus(r);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) {
        pq::PQclear(r);
        return;
    }
    const ErroBD e = erroServidor(db, c, r);
    pq::PQclear(r);
    throw e;
}

Dialecto Dialecto::de(const QSqlDatabase& db)
{
    return Dialecto(db.driverName() == QLatin1String("QPSQL") ? Motor::PostgreSQL : Motor::SQLite);
}

QString Dialecto::esquema(const QString& scriptFicheiro) const
{
    if (motor_ == Motor::SQLite)
        return scriptFicheiro;
    QString s = scriptFicheiro;
    static const QRegularExpression verifica(
        QStringLiteral(R"(\s*CHECK \(typeof\("?\w+"?\) IN \('integer',\s*'null'\)\))"));
    s.remove(verifica);
    s.replace(QStringLiteral("TEXT COLLATE NOCASE"), QStringLiteral("citext"));
    s.replace(QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
              QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    static const QRegularExpression inteiro(QStringLiteral(R"(\bINTEGER\b)"));
    s.replace(inteiro, QStringLiteral("BIGINT"));
    // Statements address rows by rowid, which a file's table has of itself.
    static const QRegularExpression tabela(QStringLiteral(R"((CREATE TABLE \w+ \()\n)"));
    s.replace(tabela, QStringLiteral("\\1\n    rowid BIGINT GENERATED ALWAYS AS IDENTITY,\n"));
    static const QRegularExpression tabelaNumaLinha(QStringLiteral(R"((CREATE TABLE \w+ ?\()(?!\n))"));
    s.replace(tabelaNumaLinha, QStringLiteral("\\1rowid BIGINT GENERATED ALWAYS AS IDENTITY, "));
    // A word of the file engine left over would mean another thing, or fail,
    // on the server: refused here rather than half translated.
    static const QRegularExpression resto(QStringLiteral(R"(^[^-\n]*\b(typeof|NOCASE|AUTOINCREMENT|WITHOUT ROWID)\b)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = resto.match(s);
    if (m.hasMatch())
        throw ErroBD(ErroBD::ProblemaBaseDados,
                     QStringLiteral("Esquema sem tradução para o servidor: %1").arg(m.captured(1)));
    return s;
}

namespace {

// The server's function definitions, ending with the mark they leave on the
// schema publ: the digest of their text.
struct FuncoesServidor {
    QString script;
    QString marca;
    QStringList nomes; // each once
    QString falta;     // the statement of Dialecto::faltamFuncoes

    FuncoesServidor()
    {
        const QString definicoes = TextoRecurso(QStringLiteral(":/esquema/funcoes-servidor.sql"));
        marca = QString::fromLatin1(QCryptographicHash::hash(definicoes.toUtf8(), QCryptographicHash::Sha256).toHex());
        // Hex digits only: nothing to quote.
        script = definicoes + QStringLiteral("\nCOMMENT ON SCHEMA publ IS 'publ %1';\n").arg(marca);
        static const QRegularExpression definicao(
            QStringLiteral(R"(CREATE OR REPLACE (?:FUNCTION|AGGREGATE) (?:publ\.)?(\w+)\s*\()"));
        int quantas = 0;
        for (QRegularExpressionMatchIterator i = definicao.globalMatch(definicoes); i.hasNext(); ++quantas) {
            const QString nome = i.next().captured(1).toLower();
            if (!nomes.contains(nome))
                nomes << nome;
        }
        // The names are the script's own words (\w+): written as constants.
        falta = QStringLiteral("SELECT coalesce(obj_description('publ'::regnamespace, 'pg_namespace'), '') <> "
                               "'publ %1' OR (SELECT count(*) FROM pg_proc WHERE pronamespace = "
                               "'publ'::regnamespace AND proname IN ('%2')) < %3")
                    .arg(marca, nomes.join(QStringLiteral("', '")))
                    .arg(quantas);
    }
};

const FuncoesServidor& funcoesServidor()
{
    static const FuncoesServidor f;
    return f;
}

} // namespace

QStringList Dialecto::scriptsAno() const
{
    QStringList r;
    if (motor_ == Motor::PostgreSQL) {
        r << QStringLiteral("CREATE SCHEMA IF NOT EXISTS publ; CREATE EXTENSION IF NOT EXISTS citext SCHEMA public; ")
                 + criacaoMarcasGravacao().join(QStringLiteral("; "));
        r << funcoesServidor().script;
    }
    r << esquema(TextoRecurso(QStringLiteral(":/esquema/partilhadas.sql")));
    r << esquema(TextoRecurso(QStringLiteral(":/esquema/outras.sql")));
    return r;
}

void Dialecto::actualizaFuncoes(QSqlDatabase& db) const
{
    if (motor_ != Motor::PostgreSQL)
        return;
    // Another version's, or one of them dropped (a damaged year): each
    // definition made again.
    if (Sql::sim(Sql::valor(db, funcoesServidor().falta)))
        executaNoServidor(db, funcoesServidor().script);
}

const QStringList& Dialecto::funcoesPrograma() { return funcoesServidor().nomes; }

const QString& Dialecto::faltamFuncoes() { return funcoesServidor().falta; }

QString Dialecto::estatisticas() const
{
    if (motor_ != Motor::PostgreSQL)
        return {};
    return TextoRecurso(QStringLiteral(":/esquema/estatisticas-servidor.sql"));
}

QString Dialecto::nomeBaseDados(int ano) { return FicheiroAno::nomeBase(ano); }

void Dialecto::criaAno(const Servidor& servidor, int ano, const Papeis& papeis)
{
    criaBaseDados(servidor, nomeVerificado(ano), {}, papeis);
}

void Dialecto::criaBaseDados(const Servidor& servidor, const QString& nome, const QString& modelo,
                             const Papeis& papeis)
{
    LigacaoServidor manutencao(servidor, baseManutencao());
    criaBaseDados(manutencao.db(), servidor, nome, modelo, papeis);
}

std::unique_ptr<LigacaoServidor> Dialecto::criaBaseDados(QSqlDatabase& manutencao, const Servidor& servidor,
                                                         const QString& nome, const QString& modelo,
                                                         const Papeis& papeis)
{
    Sql::exigeIdentificador(nome);
    if (!modelo.isEmpty())
        Sql::exigeIdentificador(modelo);
    // Upper and lower case beyond ASCII as the program folds them; the
    // order of bytes, which the program's own comparator orders for a user.
    QString sql = QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8'")
                      .arg(nome, modelo.isEmpty() ? QStringLiteral("template0") : modelo);
    // The owner's name, quoted by the server's own rules (asked only when
    // it did not come so with the roles).
    if (!papeis.dono.isEmpty())
        sql += QStringLiteral(" OWNER ") +
               (!papeis.donoCitado.isEmpty()
                    ? papeis.donoCitado
                    : Sql::texto(Sql::valor(manutencao, QStringLiteral("SELECT quote_ident(CAST(? AS TEXT))"),
                                            {papeis.dono})));
    executaNoServidor(manutencao, sql);
    if (!modelo.isEmpty())
        return nullptr;
    std::unique_ptr<LigacaoServidor> novo;
    try {
        novo = std::make_unique<LigacaoServidor>(servidor, nome);
        QSqlDatabase& db = novo->db();
        if (!papeis.dono.isEmpty())
            assumeDono(db);
        if (!db.transaction())
            throw Dialecto(Motor::PostgreSQL).erro(db.lastError(), db);
        for (const QString& script : Dialecto(Motor::PostgreSQL).scriptsAno())
            executaNoServidor(db, script);
        concedePostos(db, papeis.postos);
        if (!db.commit())
            throw Dialecto(Motor::PostgreSQL).erro(db.lastError(), db);
        // A new year holds every table of the program, the upgrade's included,
        // as a new file does. No one else knows the new database yet: its
        // layout changes only by the upgrade's own statements.
        const CatalogoGuardado catalogo(db);
        ActualizacaoEsquema::actualiza(db);
    } catch (...) {
        // Nothing is left of it: dropped once no one is connected to it.
        novo.reset();
        try {
            apagaBaseDados(manutencao, nome);
        } catch (const ErroBD&) {
            // The first failure is the one to report.
        }
        throw;
    }
    return novo;
}

QList<int> Dialecto::anos(const Servidor& servidor)
{
    LigacaoServidor manutencao(servidor, baseManutencao());
    QSqlQuery q(manutencao.db());
    if (!q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY datname")))
        throw Dialecto(Motor::PostgreSQL).erro(q.lastError(), manutencao.db());
    QList<int> r;
    while (q.next()) {
        const QString nome = q.value(0).toString();
        const QString ano = FicheiroAno::anoDoNome(nome);
        if (FicheiroAno::anoValido(ano) && nomeBaseDados(ano.toInt()) == nome)
            r << ano.toInt();
    }
    return r;
}

void Dialecto::apagaAno(const Servidor& servidor, int ano) { apagaBaseDados(servidor, nomeVerificado(ano)); }

void Dialecto::apagaBaseDados(const Servidor& servidor, const QString& nome, bool desligaOutros)
{
    LigacaoServidor manutencao(servidor, baseManutencao());
    apagaBaseDados(manutencao.db(), nome, desligaOutros);
}

void Dialecto::apagaBaseDados(QSqlDatabase& manutencao, const QString& nome, bool desligaOutros)
{
    Sql::exigeIdentificador(nome);
    // Refused while another station has the year open (the locking message),
    // unless its connections are to be closed. The server itself would wait
    // five seconds for them to go before refusing: asked first, the answer is
    // at once. A station that signs on between the question and the drop
    // still gets the server's refusal.
    if (!desligaOutros) {
        QSqlQuery q(manutencao);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"));
        q.addBindValue(nome);
        if (!q.exec())
            throw Dialecto(Motor::PostgreSQL).erro(q.lastError(), manutencao);
        if (q.next())
            throw ErroBD(ErroBD::FicheiroBloqueado,
                         QStringLiteral("A base de dados %1 está aberta noutro posto.").arg(nome));
    }
    executaNoServidor(manutencao, desligaOutros
                                      ? QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome)
                                      : QStringLiteral("DROP DATABASE %1").arg(nome));
}

LigacaoServidor::LigacaoServidor(const Servidor& servidor, const QString& baseDados, const QString& nome)
    : nome_(nome.isEmpty() ? QStringLiteral("publ_pg_%1").arg(contador.fetchAndAddRelaxed(1)) : nome)
{
    db_ = Dialecto::abre(nome_, servidor, baseDados);
}

QSqlDatabase Dialecto::abre(const QString& nome, const Servidor& servidor, const QString& baseDados, bool soLeitura)
{
    // Refused before anything connects.
    exigePorta(servidor.porta);
    const QString modo = modoTls(servidor.modoTls);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw ErroBD(ErroBD::SemLigacaoServidor,
                     QStringLiteral("Falta o suporte do servidor de base de dados (QPSQL) nesta instalação."));
    }
    db.setHostName(servidor.host);
    db.setPort(servidor.porta);
    db.setDatabaseName(baseDados);
    db.setUserName(servidor.utilizador);
    if (!servidor.palavraPasse.isEmpty())
        db.setPassword(servidor.palavraPasse);
    // Whatever the session needs goes with the connection's start-up, never
    // as a statement of its own: each would be a wait for the server.
    const Sondas sondas(esperaRede.load());
    QString opcoes = opcoesSessao() + opcoesSessaoServidor(sondas, limiteTransaccaoOciosa.load());
    if (soLeitura)
        opcoes += QStringLiteral(" -c default_transaction_read_only=on");
    // Quoted in the connection string, the options' own backslashes are
    // written twice.
    opcoes.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    const quint64 numero = QRandomGenerator::system()->generate64();
    const QString marca = DialectoCorrida::marcaLigacoes();
    const QString sessoes = marca.isEmpty()
                                ? QStringLiteral("publ-%1").arg(numero, 16, 16, QLatin1Char('0'))
                                : QStringLiteral("%1-%2").arg(marca).arg(quint32(numero), 8, 16, QLatin1Char('0'));
    db.setConnectOptions(QStringLiteral("sslmode=%1;connect_timeout=%2;%3;application_name=%4;options='%5'")
                             .arg(modo)
                             .arg(EsperaLigacao)
                             .arg(opcoesRede(sondas), sessoes, opcoes));
    if (!db.open()) {
        const ErroBD e = Dialecto(Dialecto::Motor::PostgreSQL).erro(db.lastError(), db);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw e;
    }
    return db;
}

QString Dialecto::opcoesSessao()
{
    // No wait for a lock beyond 5 s (limiteBloqueioMs): the locking message,
    // never a frozen window. Every transaction that writes begins
    // serializable (Transacao), so that a guard checked inside a write holds
    // across stations as on the file's single writer. A statement run on its own (a list, a window's
    // read, a one-row write under its own condition) sees one snapshot and
    // marks nothing as read: run serializable, every station's lists left
    // their rows marked while any write they overlapped ran, and the other
    // stations' writes of those rows were cancelled and run again.
    // Texts travel as UTF-8 whatever the server's own setting. Every
    // statement is kept prepared, and run with the values it is given: a
    // plan made for any value (which the server would keep after a few
    // runs) takes a period of dates for a handful of rows, and then sorts a
    // year's rows by their case-blind codes where a hash groups them. The
    // server does not compile a statement's expressions (JIT): that pays on
    // statements of many seconds over tens of millions of rows, and a year's
    // listing is read in a second or two, of which compiling took 0.6 to
    // 1.5 s at 200,000 movements. The server's notices of what it skipped
    // ("does not exist, skipping") are not sent: a warning still is.
    return QStringLiteral("-c lock_timeout=%1 -c default_transaction_isolation=repeatable\\ read "
                          "-c client_encoding=UTF8 -c client_min_messages=warning "
                          "-c plan_cache_mode=force_custom_plan -c jit=off -c search_path=publ,pg_catalog,public")
        .arg(limiteBloqueio.load());
}

const QStringList& Dialecto::modosTls()
{
    static const QStringList modos = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                      QStringLiteral("prefer"),    QStringLiteral("require"),
                                      QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modos;
}

QString Dialecto::modoTls(const QString& modo)
{
    const QString m = modo.trimmed().toLower();
    if (!modosTls().contains(m))
        throw ErroBD(ErroBD::ChamadaInvalida,
                     QStringLiteral("Modo de ligação segura (TLS) desconhecido: \"%1\". Indique um destes: %2.")
                         .arg(modo, modosTls().join(QStringLiteral(", "))));
    return m;
}

namespace {

[[noreturn]] void recusaPorta(const QString& texto)
{
    throw ErroBD(ErroBD::ChamadaInvalida,
                 QStringLiteral("Porta do servidor inválida: \"%1\". A porta é um número de 1 a 65535.").arg(texto));
}

} // namespace

int Dialecto::porta(const QString& texto)
{
    const QString t = texto.trimmed();
    const auto algarismo = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (t.isEmpty() || t.size() > 5 || !std::all_of(t.cbegin(), t.cend(), algarismo))
        recusaPorta(texto);
    const int p = t.toInt();
    exigePorta(p);
    return p;
}

void Dialecto::exigePorta(int porta)
{
    if (porta < 1 || porta > 65535)
        recusaPorta(QString::number(porta));
}

LigacaoServidor::~LigacaoServidor()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome_);
}

QByteArray Dialecto::parametrosServidor(const QString& sql, int& parametros)
{
    const QByteArray t = sql.toUtf8();
    QByteArray r;
    r.reserve(t.size() + 16);
    parametros = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const auto ate = [&](const char* fim) {
            const qsizetype j = t.indexOf(fim, i + 1);
            const qsizetype f = j < 0 ? t.size() : j + qsizetype(qstrlen(fim));
            r += t.mid(i, f - i);
            i = f - 1;
        };
        if (c == '\'' || c == '"') // a doubled quote inside is two quoted runs
            ate(c == '\'' ? "'" : "\"");
        else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-')
            ate("\n");
        else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*')
            ate("*/");
        else if (c == '?') {
            // "?N" is the Nth value; a bare "?" the one after the highest
            // number given so far, as the file engine counts them.
            qsizetype f = i + 1;
            while (f < t.size() && t[f] >= '0' && t[f] <= '9')
                ++f;
            const int n = f > i + 1 ? t.mid(i + 1, f - i - 1).toInt() : parametros + 1;
            parametros = std::max(parametros, n);
            r += '$' + QByteArray::number(n);
            i = f - 1;
        } else
            r += c;
    }
    return r;
}
