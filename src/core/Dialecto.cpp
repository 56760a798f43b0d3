#include "core/Dialecto.h"

#include "core/ActualizacaoEsquema.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/Pq.h"
#include "core/Recursos.h"
#include "core/Sql.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace {

const QString TextoSemLigacao = QStringLiteral("Não foi possível ligar ao servidor da base de dados.");
const QString TextoLigacaoPerdida = QStringLiteral("Perdeu-se a ligação ao servidor da base de dados.");
const QString TextoNadaGravado =
    QStringLiteral("Perdeu-se a ligação ao servidor da base de dados.\nNada foi gravado: pode gravar de novo.");
const QString TextoGravacaoIncerta =
    QStringLiteral("Perdeu-se a ligação ao servidor da base de dados no momento de gravar, e o servidor não "
                   "respondeu depois: a gravação pode ter sido feita.\nQuando o servidor voltar a responder, "
                   "procure o que gravou (abra de novo a janela, ou veja o Histórico) antes de o gravar outra vez.");
const QString TextoSenhaInvalida = QStringLiteral("O servidor recusou o utilizador ou a palavra-passe.");

// A refused connection carries no SQLSTATE to the client: its message says
// what failed.
int numeroDeLigacaoRecusada(const QString& mensagem)
{
    if (mensagem.contains(QLatin1String("password authentication failed")) ||
        mensagem.contains(QLatin1String("no password supplied")) ||
        mensagem.contains(QLatin1String("authentication failed")) ||
        (mensagem.contains(QLatin1String("role \"")) && mensagem.contains(QLatin1String("does not exist"))))
        return ErroBD::SenhaInvalida;
    if (mensagem.contains(QLatin1String("database \"")) && mensagem.contains(QLatin1String("does not exist")))
        return ErroBD::NaoEncontroFicheiro;
    // The role may not connect to that database (no CONNECT on it).
    if (mensagem.contains(QLatin1String("permission denied for database")))
        return ErroBD::PermissaoNegada;
    return ErroBD::SemLigacaoServidor;
}

// "ao ano 2026 (base de dados publ2026)", or the database alone when its
// name holds no year (the server's own).
QString anoDaBase(const QSqlDatabase& db)
{
    const QString base = db.databaseName();
    const QString ano = FicheiroAno::anoDoNome(base);
    return FicheiroAno::anoValido(ano) ? QStringLiteral("ao ano %1 (base de dados %2)").arg(ano, base)
                                       : QStringLiteral("à base de dados %1").arg(base);
}

// Whether the connection's role lacks what every workstation needs on a
// year: the use of its schema and the reading of each of its tables. Asked
// on a connection of its own, as the failed one may be inside a transaction
// the failure aborted. Without the schema's use the server passes over it in
// the search path, and every table reads as missing.
bool semDireitosNoAno(const QSqlDatabase& db)
{
    static QAtomicInteger<int> vezes;
    const QString nome = QStringLiteral("publ_pg_acesso_%1").arg(vezes.fetchAndAddRelaxed(1));
    bool sem = false;
    {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(db, nome);
        if (outra.open()) {
            QSqlQuery q(outra);
            sem = q.exec(QStringLiteral(
                      "SELECT NOT has_schema_privilege(n.oid, 'USAGE') OR EXISTS (SELECT 1 FROM pg_class c "
                      "WHERE c.relnamespace = n.oid AND c.relkind IN ('r', 'p') "
                      "AND NOT has_table_privilege(c.oid, 'SELECT')) FROM pg_namespace n WHERE n.nspname = 'publ'"))
                  && q.next() && q.value(0).toBool();
        }
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return sem;
}

// A role without its rights on the year says so, in place of a missing table
// or a bare refusal: what the clerk reads names the year and the remedy.
std::optional<ErroBD> erroDeAcesso(int numero, const QSqlError& erro, const QSqlDatabase& db)
{
    if (numero == ErroBD::PermissaoNegada && erro.type() == QSqlError::ConnectionError)
        return ErroBD(ErroBD::PermissaoNegada,
                      QStringLiteral("O utilizador \"%1\" do servidor não tem acesso %2: o servidor não o deixa "
                                     "ligar-se a ela. Peça esse direito ao administrador do servidor.")
                          .arg(db.userName(), anoDaBase(db)))
            .marcaDetalheVisivel();
    if ((numero == ErroBD::TabelaNaoExiste || numero == ErroBD::PermissaoNegada) && semDireitosNoAno(db))
        return ErroBD(ErroBD::PermissaoNegada,
                      QStringLiteral("O utilizador \"%1\" do servidor não tem acesso %2: faltam-lhe direitos sobre "
                                     "as tabelas do ano. Peça-os ao administrador do servidor.")
                          .arg(db.userName(), anoDaBase(db)))
            .marcaDetalheVisivel();
    return std::nullopt;
}

// Runs one statement text (several statements are allowed) on a server.
void executa(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Dialecto(Dialecto::Motor::PostgreSQL).erro(q.lastError(), db);
}

// Identifiers built here from a year: checked, never user text.
QString nomeVerificado(int ano)
{
    const QString nome = Dialecto::nomeBaseDados(ano);
    if (ano < 0 || !FicheiroAno::anoValido(FicheiroAno::anoDoNome(nome)))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Ano inválido: %1").arg(ano));
    return nome;
}

// A server's maintenance database, from which years are made and dropped.
const QString BaseManutencao = QStringLiteral("postgres");

QAtomicInteger<int> contador;

} // namespace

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

    FuncoesServidor()
    {
        const QString definicoes = TextoRecurso(QStringLiteral(":/esquema/funcoes-servidor.sql"));
        marca = QString::fromLatin1(QCryptographicHash::hash(definicoes.toUtf8(), QCryptographicHash::Sha256).toHex());
        // Hex digits only: nothing to quote.
        script = definicoes + QStringLiteral("\nCOMMENT ON SCHEMA publ IS 'publ %1';\n").arg(marca);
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
        r << QStringLiteral("CREATE SCHEMA IF NOT EXISTS publ; CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;");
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
    const QString marca = Sql::texto(
        Sql::valor(db, QStringLiteral("SELECT obj_description('publ'::regnamespace, 'pg_namespace')")));
    if (marca != QStringLiteral("publ ") + funcoesServidor().marca)
        Sql::executa(db, funcoesServidor().script);
}

QString Dialecto::estatisticas() const
{
    if (motor_ != Motor::PostgreSQL)
        return {};
    return TextoRecurso(QStringLiteral(":/esquema/estatisticas-servidor.sql"));
}

int Dialecto::numeroDeSqlstate(const QString& sqlstate, const QString& mensagem)
{
    struct Par {
        const char* estado;
        int numero;
    };
    static const Par pares[] = {
        {"23505", ErroBD::ChaveDuplicada},
        // Serialization failure, deadlock, a lock not had in time, a database
        // in use by others, a statement cancelled by its time limit.
        {"40001", ErroBD::FicheiroBloqueado},
        {"40P01", ErroBD::FicheiroBloqueado},
        {"55P03", ErroBD::FicheiroBloqueado},
        {"55006", ErroBD::FicheiroBloqueado},
        {"57014", ErroBD::FicheiroBloqueado},
        {"53100", ErroBD::DiscoCheio},
        {"53200", ErroBD::FaltaMemoria},
        {"3D000", ErroBD::NaoEncontroFicheiro},
        {"42P04", ErroBD::FicheiroJaExiste},
        {"28P01", ErroBD::SenhaInvalida},
        {"28000", ErroBD::SenhaInvalida},
        // The server shutting down or not yet taking connections.
        {"57P01", ErroBD::SemLigacaoServidor},
        {"57P02", ErroBD::SemLigacaoServidor},
        {"57P03", ErroBD::SemLigacaoServidor},
        {"42P01", ErroBD::TabelaNaoExiste},
        {"22003", ErroBD::Transbordo},
        {"42501", ErroBD::PermissaoNegada},
        {"25006", ErroBD::PermissaoNegada},
        {"58030", ErroBD::ErroIO},
    };
    for (const Par& p : pares)
        if (sqlstate == QLatin1String(p.estado))
            return p.numero;
    if (sqlstate.startsWith(QLatin1String("08")))
        return ErroBD::SemLigacaoServidor;
    if (sqlstate.isEmpty())
        return numeroDeLigacaoRecusada(mensagem);
    return ErroBD::ProblemaBaseDados;
}

const QString& Dialecto::textoLigacaoPerdida() { return TextoLigacaoPerdida; }
const QString& Dialecto::textoNadaGravado() { return TextoNadaGravado; }
const QString& Dialecto::textoGravacaoIncerta() { return TextoGravacaoIncerta; }

ErroBD Dialecto::erroServidor(const QSqlDatabase& db, pg_conn* c, const pg_result* r)
{
    const char* estado = r ? pq::PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* mensagem = r ? pq::PQresultErrorMessage(r) : pq::PQerrorMessage(c);
    const QString texto = QString::fromUtf8(mensagem ? mensagem : "");
    return Dialecto(Motor::PostgreSQL)
        .erro(QSqlError(texto, texto, QSqlError::StatementError, QString::fromLatin1(estado ? estado : "")), db);
}

ErroBD Dialecto::erro(const QSqlError& erro, const QSqlDatabase& db) const
{
    if (motor_ == Motor::SQLite)
        return ErroBD::deQSqlError(erro, db);
    const QString estado = erro.nativeErrorCode();
    const QString mensagem = erro.databaseText().trimmed();
    int numero = numeroDeSqlstate(estado, mensagem);
    if (std::optional<ErroBD> e = erroDeAcesso(numero, erro, db))
        return *e;
    // A statement on a connection the server has dropped fails in the
    // client, without a SQLSTATE.
    if (estado.isEmpty() && erro.type() != QSqlError::ConnectionError) {
        PGconn* c = ligacaoServidor(db);
        numero = c && pq::PQstatus(c) == CONNECTION_OK ? ErroBD::ProblemaBaseDados : ErroBD::SemLigacaoServidor;
        if (numero == ErroBD::SemLigacaoServidor)
            return ErroBD(numero, Ligacao::escritaAberta(db) ? TextoNadaGravado : TextoLigacaoPerdida);
    }
    switch (numero) {
    case ErroBD::SenhaInvalida:
        return ErroBD(numero, TextoSenhaInvalida);
    case ErroBD::SemLigacaoServidor:
        if (estado.isEmpty() && erro.type() == QSqlError::ConnectionError)
            return ErroBD(numero, TextoSemLigacao);
        return ErroBD(numero, Ligacao::escritaAberta(db) ? TextoNadaGravado : TextoLigacaoPerdida);
    default: {
        ErroBD e(numero, mensagem.isEmpty() ? erro.text() : mensagem);
        if (estado == QLatin1String("40001") || estado == QLatin1String("40P01"))
            e.marcaRepetir();
        return e;
    }
    }
}

QString Dialecto::nomeBaseDados(int ano) { return FicheiroAno::nomeBase(ano); }

void Dialecto::criaAno(const Servidor& servidor, int ano, const Papeis& papeis)
{
    criaBaseDados(servidor, nomeVerificado(ano), {}, papeis);
}

void Dialecto::criaBaseDados(const Servidor& servidor, const QString& nome, const QString& modelo,
                             const Papeis& papeis)
{
    LigacaoServidor manutencao(servidor, BaseManutencao);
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
    // The owner's name, quoted by the server's own rules.
    if (!papeis.dono.isEmpty())
        sql += QStringLiteral(" OWNER ") +
               Sql::texto(Sql::valor(manutencao, QStringLiteral("SELECT quote_ident(CAST(? AS TEXT))"), {papeis.dono}));
    executa(manutencao, sql);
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
            executa(db, script);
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
    LigacaoServidor manutencao(servidor, BaseManutencao);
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
    LigacaoServidor manutencao(servidor, BaseManutencao);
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
    executa(manutencao, desligaOutros ? QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome)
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
    QString opcoes = QLatin1String(opcoesSessao());
    if (soLeitura)
        opcoes += QStringLiteral(" -c default_transaction_read_only=on");
    db.setConnectOptions(QStringLiteral("sslmode=%1;connect_timeout=10;options='%2'").arg(modo, opcoes));
    if (!db.open()) {
        const ErroBD e = Dialecto(Dialecto::Motor::PostgreSQL).erro(db.lastError(), db);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw e;
    }
    return db;
}

const char* Dialecto::opcoesSessao()
{
    // No wait for a lock beyond 5 s: the locking message, never a frozen
    // window. Every transaction is serializable, so that a guard checked
    // inside a write holds across stations as on the file's single writer.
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
    return "-c lock_timeout=5000 -c default_transaction_isolation=serializable -c client_encoding=UTF8 "
           "-c client_min_messages=warning "
           "-c plan_cache_mode=force_custom_plan -c jit=off -c search_path=publ,pg_catalog,public";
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
