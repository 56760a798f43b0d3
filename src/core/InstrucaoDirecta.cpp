#include "core/InstrucaoDirecta.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/Pq.h"
#include "core/PreparadasLigacao.h"
#include "core/TextoLigavel.h"
#include "core/Sql.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QtNumeric>

#include <sqlite3.h>

#include <cstdlib>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

// The server's own connection, when the driver is the server's. Qt names
// the handle's type by the struct behind libpq's typedef.
PGconn* ligacaoServidor(const QSqlDriver* driver)
{
    const QVariant v = driver->handle();
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0))
        return *static_cast<PGconn* const*>(v.constData());
    return nullptr;
}

PGconn* ligacaoServidor(const QSqlDatabase& db) { return db.driver() ? ligacaoServidor(db.driver()) : nullptr; }

// Whether the statement changes rows (anything but a read).
bool mudaLinhas(const QString& sql)
{
    static const QRegularExpression leitura(QStringLiteral(R"(^\s*(SELECT|VALUES|TABLE)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral(R"(^\s*WITH\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression muda(QStringLiteral(R"(\b(INSERT|UPDATE|DELETE)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (leitura.match(sql).hasMatch())
        return false;
    return !com.match(sql).hasMatch() || muda.match(sql).hasMatch();
}

// The statements of each server connection, by text. They live as long as
// the server's session: kept per driver (one per open QSqlDatabase
// connection) and forgotten with it, or when the driver holds another
// session (closed and opened again). At most `Maximo` a connection, the least
// recently used going first, unless an instruction still runs it.
// An entry is made when an instruction first takes the text; the prepare goes
// with its first run, and only once it succeeded does the entry count as on
// the server. A name whose prepare may or may not have reached the server is
// never sent again.
struct PreparadaPg {
    enum class Estado {
        PorPreparar,
        Enviada, // the prepare sent ahead of a run in a pipeline, its result not yet read
        Preparada,
    };
    QByteArray nome;
    int parametros = 0;
    bool escrita = false;
    quint64 uso = 0;
    int emUso = 0;
    Estado estado = Estado::PorPreparar;
};

struct SessaoPg {
    PGconn* ligacao = nullptr;
    int processo = 0; // the server's process of the session
    std::unordered_map<QString, PreparadaPg> porTexto;
    quint64 relogio = 0;
    // Prepared ones the registry let go, dropped on the server in the round
    // trip of the next prepare.
    std::vector<QByteArray> porLibertar;
};

struct RegistoPg {
    QMutex trinco;
    std::unordered_map<const QSqlDriver*, SessaoPg> porLigacao;
    quint64 nomes = 0;
};

constexpr size_t Maximo = 64;

// The server's types whose values read as other than text.
constexpr Oid BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, Float4Oid = 700,
              Float8Oid = 701, DateOid = 1082, TimeOid = 1083, TimestampOid = 1114, TimestamptzOid = 1184,
              NumericOid = 1700;

RegistoPg& registoPg()
{
    // Never destroyed: a driver gone at exit may still call back.
    static RegistoPg* r = new RegistoPg;
    return *r;
}

SessaoPg& sessao(RegistoPg& r, const QSqlDriver* driver, PGconn* c)
{
    auto [s, nova] = r.porLigacao.try_emplace(driver);
    if (nova)
        QObject::connect(driver, &QObject::destroyed, [driver] {
            RegistoPg& todos = registoPg();
            QMutexLocker l(&todos.trinco);
            todos.porLigacao.erase(driver);
        });
    const int processo = pq::PQbackendPID(c);
    if (s->second.ligacao != c || s->second.processo != processo) {
        s->second.porTexto.clear();
        s->second.porLibertar.clear();
        s->second.ligacao = c;
        s->second.processo = processo;
    }
    return s->second;
}

// Over `Maximo`, the least recently used entry no instruction holds leaves;
// dropped on the server with the next prepare if it was prepared there.
void expulsaVelha(SessaoPg& s)
{
    if (s.porTexto.size() <= Maximo)
        return;
    auto fora = s.porTexto.end();
    for (auto e = s.porTexto.begin(); e != s.porTexto.end(); ++e)
        if (e->second.emUso == 0 && (fora == s.porTexto.end() || e->second.uso < fora->second.uso))
            fora = e;
    if (fora == s.porTexto.end())
        return;
    if (fora->second.estado == PreparadaPg::Estado::Preparada)
        s.porLibertar.push_back(fora->second.nome);
    s.porTexto.erase(fora);
}

// The rows of a statement run on the server, read as Qt's driver reads them
// (the same type for each of the server's types, an integer of 64 bits as a
// qlonglong as on a file), all of them held.
class ResultadoServidor final : public QSqlResult {
public:
    ResultadoServidor(const QSqlDriver* driver, PGresult* linhas) : QSqlResult(driver), linhas_(linhas)
    {
        setSelect(pq::PQresultStatus(linhas) == PGRES_TUPLES_OK);
        setActive(true);
    }
    ~ResultadoServidor() override { pq::PQclear(linhas_); }
    ResultadoServidor(const ResultadoServidor&) = delete;
    ResultadoServidor& operator=(const ResultadoServidor&) = delete;

protected:
    QVariant data(int coluna) override
    {
        const int linha = at();
        if (coluna < 0 || coluna >= pq::PQnfields(linhas_))
            return {};
        if (pq::PQgetisnull(linhas_, linha, coluna))
            return QVariant(QMetaType(tipoQt(pq::PQftype(linhas_, coluna))));
        const char* v = pq::PQgetvalue(linhas_, linha, coluna);
        const int n = pq::PQgetlength(linhas_, linha, coluna);
        switch (pq::PQftype(linhas_, coluna)) {
        case Int8Oid:
            return QByteArray::fromRawData(v, n).toLongLong();
        case Int2Oid:
        case Int4Oid:
            return QByteArray::fromRawData(v, n).toInt();
        case BoolOid:
            return *v == 't';
        case Float4Oid:
        case Float8Oid:
        case NumericOid: {
            if (pq::PQftype(linhas_, coluna) == NumericOid && numericalPrecisionPolicy() == QSql::HighPrecision)
                return QString::fromLatin1(v, n);
            bool ok = false;
            const double d = QByteArray::fromRawData(v, n).toDouble(&ok);
            if (!ok) {
                if (qstricmp(v, "NaN") == 0)
                    return qQNaN();
                if (qstricmp(v, "Infinity") == 0)
                    return qInf();
                if (qstricmp(v, "-Infinity") == 0)
                    return -qInf();
                return {};
            }
            switch (numericalPrecisionPolicy()) {
            case QSql::LowPrecisionInt32:
                return pq::PQftype(linhas_, coluna) == NumericOid ? QVariant(int(d)) : QVariant(d);
            case QSql::LowPrecisionInt64:
                return pq::PQftype(linhas_, coluna) == NumericOid ? QVariant(qlonglong(d)) : QVariant(d);
            default:
                return d;
            }
        }
        case DateOid:
            return QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate);
        case TimeOid:
            return QTime::fromString(QString::fromLatin1(v, n), Qt::ISODate);
        case TimestampOid:
        case TimestamptzOid: {
            // "yyyy-mm-dd hh:mm:ss[.f][+zz]" as the server writes it (ISO).
            QString t = QString::fromLatin1(v, n);
            if (t.size() > 10 && t[10] == u' ')
                t[10] = u'T';
            const QChar zona = t.size() > 3 ? t[t.size() - 3] : QChar();
            if (pq::PQftype(linhas_, coluna) == TimestamptzOid && (zona == u'+' || zona == u'-'))
                t += QStringLiteral(":00");
            return QDateTime::fromString(t, Qt::ISODateWithMs);
        }
        case ByteaOid: {
            size_t tamanho = 0;
            unsigned char* b = pq::PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &tamanho);
            const QByteArray r(reinterpret_cast<const char*>(b), qsizetype(tamanho));
            pq::PQfreemem(b);
            return r;
        }
        default:
            return QString::fromUtf8(v, n);
        }
    }
    bool isNull(int coluna) override { return pq::PQgetisnull(linhas_, at(), coluna) != 0; }
    bool reset(const QString&) override { return false; }
    bool fetch(int linha) override
    {
        if (linha < 0 || linha >= pq::PQntuples(linhas_))
            return false;
        setAt(linha);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(pq::PQntuples(linhas_) - 1); }
    int size() override { return isSelect() ? pq::PQntuples(linhas_) : -1; }
    int numRowsAffected() override { return std::atoi(pq::PQcmdTuples(linhas_)); }
    QVariant lastInsertId() const override
    {
        // As Qt's driver answers: the session's last value of a sequence.
        PGconn* c = driver() ? ligacaoServidor(driver()) : nullptr;
        if (!c)
            return {};
        PGresult* r = pq::PQexec(c, "SELECT lastval()");
        QVariant v;
        if (pq::PQresultStatus(r) == PGRES_TUPLES_OK && pq::PQntuples(r) == 1 && !pq::PQgetisnull(r, 0, 0))
            v = QByteArray(pq::PQgetvalue(r, 0, 0)).toLongLong();
        pq::PQclear(r);
        return v;
    }
    QSqlRecord record() const override
    {
        QSqlRecord r;
        if (!isActive() || !isSelect())
            return r;
        for (int i = 0; i < pq::PQnfields(linhas_); ++i) {
            QSqlField f(QString::fromUtf8(pq::PQfname(linhas_, i)), QMetaType(tipoQt(pq::PQftype(linhas_, i))));
            f.setSqlType(int(pq::PQftype(linhas_, i)));
            r.append(f);
        }
        return r;
    }
    void detachFromResultSet() override
    {
        pq::PQclear(linhas_);
        linhas_ = nullptr;
    }

private:
    static int tipoQt(Oid tipo)
    {
        switch (tipo) {
        case Int8Oid:
            return QMetaType::LongLong;
        case Int2Oid:
        case Int4Oid:
            return QMetaType::Int;
        case BoolOid:
            return QMetaType::Bool;
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            return QMetaType::Double;
        case DateOid:
            return QMetaType::QDate;
        case TimeOid:
            return QMetaType::QTime;
        case TimestampOid:
        case TimestamptzOid:
            return QMetaType::QDateTime;
        case ByteaOid:
            return QMetaType::QByteArray;
        default:
            return QMetaType::QString;
        }
    }

    PGresult* linhas_;
};

} // namespace

InstrucaoDirecta::InstrucaoDirecta(QSqlDatabase& db, const QString& sql) : db_(db), sql_(sql)
{
    Ligacao::emUso(db_);
    if ((pg_ = ligacaoServidor(db_))) {
        reservaServidor();
        return;
    }
    q_ = PreparadasLigacao::tiraDirecta(db_, sql_);
    s_ = instrucaoSqlite(q_);
    if (!s_)
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Instrução sem motor SQLite: ") + sql_);
    h_ = sqlite3_db_handle(s_);
    parametros_ = sqlite3_bind_parameter_count(s_);
}

InstrucaoDirecta::~InstrucaoDirecta()
{
    if (pg_) {
        pq::PQclear(linhasPg_);
        RegistoPg& r = registoPg();
        QMutexLocker l(&r.trinco);
        const auto s = r.porLigacao.find(db_.driver());
        if (s != r.porLigacao.end())
            if (const auto e = s->second.porTexto.find(sql_); e != s->second.porTexto.end() && e->second.nome == nomePg_) {
                --e->second.emUso;
                // A prepare sent whose answer was never read (a pipeline left
                // on an earlier failure) may or may not be on the server: the
                // next run of the text takes another name.
                if (preparacaoEnviada_ || (e->second.emUso == 0 && e->second.estado != PreparadaPg::Estado::Preparada))
                    s->second.porTexto.erase(e);
            }
        return;
    }
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
    PreparadasLigacao::devolve(db_, sql_, q_);
}

int InstrucaoDirecta::seguinte()
{
    if (ligados_ >= parametros_)
        recusa(QStringLiteral("Valores a mais para: "));
    return ++ligados_;
}

void InstrucaoDirecta::recusa(const QString& porque)
{
    // Ready again for a whole row of values.
    termina();
    throw ErroBD(ErroBD::ChamadaInvalida, porque + sql_);
}

InstrucaoDirecta& InstrucaoDirecta::liga(const QString& v)
{
    if (v.isNull())
        return ligaNulo();
    const QString t = Sql::textoLigavel(v);
    if (pg_) {
        QByteArray b = t.toUtf8();
        if (b.isNull())
            b = QByteArray("", 0);
        return ligaServidor(std::move(b));
    }
    const int rc = sqlite3_bind_text16(s_, seguinte(), t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        falha(rc);
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::liga(qint64 v)
{
    if (pg_)
        return ligaServidor(QByteArray::number(v));
    sqlite3_bind_int64(s_, seguinte(), v);
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::liga(Montante v) { return liga(qint64(v.bruto())); }

InstrucaoDirecta& InstrucaoDirecta::liga(sqlite3_value* v)
{
    if (pg_)
        recusa(QStringLiteral("Valor do motor de ficheiro numa instrução do servidor: "));
    const int rc = sqlite3_bind_value(s_, seguinte(), v);
    if (rc != SQLITE_OK)
        falha(rc);
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::ligaNulo()
{
    if (pg_)
        return ligaServidor(QByteArray());
    sqlite3_bind_null(s_, seguinte());
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::liga(const QVariant& valor)
{
    const QVariant v = Sql::paraLigar(valor);
    if (v.isNull())
        return ligaNulo();
    switch (v.typeId()) {
    case QMetaType::QString:
        return liga(*static_cast<const QString*>(v.constData()));
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return liga(qint64(v.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = v.toULongLong();
        if (n > qulonglong(std::numeric_limits<qint64>::max()))
            throw ErroBD(ErroBD::ConversaoInvalida, QStringLiteral("Número fora dos limites: %1").arg(n));
        return liga(qint64(n));
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (pg_) // bytea's text form
            return ligaServidor("\\x" + b.toHex());
        const int rc = sqlite3_bind_blob64(s_, seguinte(), b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            falha(rc);
        return *this;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        if (pg_)
            return ligaServidor(QByteArray::number(v.toDouble(), 'g', 17));
        sqlite3_bind_double(s_, seguinte(), v.toDouble());
        return *this;
    }
    default:
        // Anything else as its text, as the driver binds it.
        return liga(v.toString());
    }
}

void InstrucaoDirecta::exigeTodosLigados()
{
    if (ligados_ != parametros_)
        recusa(QStringLiteral("%1 valores para %2 parâmetros: ").arg(ligados_).arg(parametros_));
}

void InstrucaoDirecta::prepara(bool escreve)
{
    exigeTodosLigados();
    if (escreve && !sqlite3_stmt_readonly(s_) && sqlite3_get_autocommit(h_))
        recusa(QStringLiteral("Escrita fora de uma transacção: "));
    aCorrer_ = true;
}

void InstrucaoDirecta::termina()
{
    if (pg_) {
        pq::PQclear(linhasPg_);
        linhasPg_ = nullptr;
        linhaPg_ = -1;
        valoresPg_.clear();
    } else {
        sqlite3_reset(s_);
    }
    ligados_ = 0;
    aCorrer_ = false;
}

void InstrucaoDirecta::falha(int rc)
{
    const ErroBD e = ErroBD::deSqlite(h_, rc);
    termina();
    throw e;
}

int InstrucaoDirecta::executa()
{
    if (pg_)
        return corre(true);
    prepara(true);
    int rc;
    while ((rc = sqlite3_step(s_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        falha(rc);
    termina();
    return sqlite3_changes(h_);
}

bool InstrucaoDirecta::proxima()
{
    if (pg_) {
        if (!aCorrer_)
            corre(false);
        if (++linhaPg_ < pq::PQntuples(linhasPg_))
            return true;
        termina();
        return false;
    }
    if (!aCorrer_)
        prepara(false);
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        falha(rc);
    termina();
    return false;
}

std::optional<int> InstrucaoDirecta::linhasTodas() const
{
    if (pg_ && linhasPg_)
        return pq::PQntuples(linhasPg_);
    return std::nullopt;
}

bool InstrucaoDirecta::nulo(int coluna) const
{
    if (pg_)
        return pq::PQgetisnull(linhasPg_, linhaPg_, coluna) != 0;
    return sqlite3_column_type(s_, coluna) == SQLITE_NULL;
}

namespace {

// A server's integer as its text gives it: a minus at most, then digits. Up to
// 18 digits read here (no overflow is possible); anything else as strtoll
// reads it.
qint64 inteiroDoTexto(const char* c)
{
    const char* p = c + (*c == '-' ? 1 : 0);
    const char* const digitos = p;
    quint64 v = 0;
    while (*p >= '0' && *p <= '9' && p - digitos < 18)
        v = v * 10 + quint64(*p++ - '0');
    if (*p != '\0' || p == digitos)
        return std::strtoll(c, nullptr, 10);
    return *c == '-' ? -qint64(v) : qint64(v);
}

} // namespace

qint64 InstrucaoDirecta::inteiro(int coluna) const
{
    if (pg_) {
        const char* c = celula(coluna);
        // A server's truth value reads as 1 or 0, as the file's flag.
        return *c == 't' ? 1 : inteiroDoTexto(c);
    }
    return sqlite3_column_int64(s_, coluna);
}

QString InstrucaoDirecta::texto(int coluna) const
{
    if (pg_) {
        if (pq::PQftype(linhasPg_, coluna) == BoolOid)
            return nulo(coluna) ? QString() : QString::number(inteiro(coluna));
        const QByteArrayView b = bytes(coluna);
        return b.isNull() ? QString() : QString::fromUtf8(b);
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, coluna));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s_, coluna)) : QString();
}

QByteArrayView InstrucaoDirecta::bytes(int coluna) const
{
    if (pg_) {
        // libpq gives a Null as an empty text: it reads as no text, as on a
        // file. Only an empty cell can be one.
        const int tamanho = pq::PQgetlength(linhasPg_, linhaPg_, coluna);
        if (tamanho == 0 && nulo(coluna))
            return {};
        return {celula(coluna), tamanho};
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, coluna));
    return p ? QByteArrayView(p, sqlite3_column_bytes(s_, coluna)) : QByteArrayView();
}

Montante InstrucaoDirecta::montante(int coluna) const
{
    // An amount is an integer or Null: read in place, as Sql::montante reads
    // them, without a QVariant a value. Anything else goes its way (and is
    // refused there).
    if (pg_) {
        // A server's integer cell is its digits; a Null one is empty, and an
        // amount's Null is zero: no question apart whether it is Null.
        const Oid tipo = pq::PQftype(linhasPg_, coluna);
        if (tipo == Int8Oid || tipo == Int4Oid || tipo == Int2Oid) {
            const char* c = celula(coluna);
            return *c ? Montante::deBruto(inteiroDoTexto(c)) : Montante();
        }
        if (nulo(coluna))
            return {};
    } else {
        switch (sqlite3_column_type(s_, coluna)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Montante::deBruto(sqlite3_column_int64(s_, coluna));
        default:
            break;
        }
    }
    return Sql::montante(valor(coluna));
}

QSqlRecord InstrucaoDirecta::registo() const
{
    QSqlRecord r;
    const int n = pg_ ? pq::PQnfields(linhasPg_) : sqlite3_column_count(s_);
    for (int i = 0; i < n; ++i) {
        QSqlField f(QString::fromUtf8(pg_ ? pq::PQfname(linhasPg_, i) : sqlite3_column_name(s_, i)));
        f.setValue(valor(i));
        r.append(f);
    }
    return r;
}

QVariant InstrucaoDirecta::valor(int coluna) const
{
    if (pg_) {
        if (nulo(coluna))
            return {};
        switch (pq::PQftype(linhasPg_, coluna)) {
        case Int8Oid:
        case Int4Oid:
        case Int2Oid:
            return qlonglong(inteiro(coluna));
        case BoolOid:
            return inteiro(coluna) != 0;
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            return std::strtod(celula(coluna), nullptr);
        case ByteaOid: {
            size_t n = 0;
            unsigned char* b = pq::PQunescapeBytea(reinterpret_cast<const unsigned char*>(celula(coluna)), &n);
            const QByteArray r(reinterpret_cast<const char*>(b), qsizetype(n));
            pq::PQfreemem(b);
            return r;
        }
        default:
            return texto(coluna);
        }
    }
    switch (sqlite3_column_type(s_, coluna)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(s_, coluna));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s_, coluna);
    case SQLITE_TEXT:
        return texto(coluna);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s_, coluna)),
                          sqlite3_column_bytes(s_, coluna));
    default:
        return {};
    }
}

// The server's path ---------------------------------------------------------

void InstrucaoDirecta::reservaServidor()
{
    RegistoPg& r = registoPg();
    QMutexLocker l(&r.trinco);
    SessaoPg& s = sessao(r, db_.driver(), pg_);
    auto [e, nova] = s.porTexto.try_emplace(sql_);
    PreparadaPg& p = e->second;
    if (nova) {
        p.nome = "publ_directa_" + QByteArray::number(++r.nomes);
        Dialecto::parametrosServidor(sql_, p.parametros);
        p.escrita = mudaLinhas(sql_);
    }
    p.uso = ++s.relogio;
    ++p.emUso;
    nomePg_ = p.nome;
    parametros_ = p.parametros;
    escritaPg_ = p.escrita;
    porPreparar_ = p.estado != PreparadaPg::Estado::Preparada;
    if (nova)
        expulsaVelha(s);
}

bool InstrucaoDirecta::enviaPreparacao()
{
    if (!porPreparar_)
        return true;
    std::vector<QByteArray> fora;
    {
        RegistoPg& r = registoPg();
        QMutexLocker l(&r.trinco);
        SessaoPg& s = sessao(r, db_.driver(), pg_);
        auto e = s.porTexto.find(sql_);
        if (e == s.porTexto.end()) {
            // Its entry went (a failed prepare, the layout changed, another
            // session): made again under a new name.
            PreparadaPg p;
            p.nome = "publ_directa_" + QByteArray::number(++r.nomes);
            p.parametros = parametros_;
            p.escrita = escritaPg_;
            e = s.porTexto.emplace(sql_, std::move(p)).first;
            ++e->second.emUso;
            nomePg_ = e->second.nome;
            expulsaVelha(s);
        } else if (e->second.nome != nomePg_) {
            ++e->second.emUso;
            nomePg_ = e->second.nome;
        }
        e->second.uso = ++s.relogio;
        switch (e->second.estado) {
        case PreparadaPg::Estado::Preparada:
            porPreparar_ = false;
            return true;
        case PreparadaPg::Estado::Enviada: // by a statement before it in the pipeline
            return true;
        case PreparadaPg::Estado::PorPreparar:
            e->second.estado = PreparadaPg::Estado::Enviada;
            break;
        }
        // A failed transaction refuses them: they wait for a later prepare.
        if (pq::PQtransactionStatus(pg_) != PQTRANS_INERROR)
            fora.swap(s.porLibertar);
    }
    for (const QByteArray& nome : fora) {
        if (!pq::PQsendQueryParams(pg_, ("DEALLOCATE " + nome).constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
            return false;
        ++libertacoesEnviadas_;
    }
    int parametros = 0;
    const QByteArray texto = Dialecto::parametrosServidor(sql_, parametros);
    // Counted as sent from here: a send that fails half way leaves the name unknown.
    preparacaoEnviada_ = true;
    return pq::PQsendPrepare(pg_, nomePg_.constData(), texto.constData(), 0, nullptr) != 0;
}

void InstrucaoDirecta::acertaPreparacao(bool preparada)
{
    preparacaoEnviada_ = false;
    if (preparada)
        porPreparar_ = false;
    RegistoPg& r = registoPg();
    QMutexLocker l(&r.trinco);
    const auto s = r.porLigacao.find(db_.driver());
    if (s == r.porLigacao.end())
        return;
    const auto e = s->second.porTexto.find(sql_);
    if (e == s->second.porTexto.end() || e->second.nome != nomePg_)
        return;
    if (preparada)
        e->second.estado = PreparadaPg::Estado::Preparada;
    else
        s->second.porTexto.erase(e);
}

InstrucaoDirecta& InstrucaoDirecta::ligaServidor(QByteArray v)
{
    seguinte();
    valoresPg_.push_back(std::move(v));
    return *this;
}

namespace {

// The bound values as libpq takes them: texts the server reads as it reads a
// typed value, Null as no text.
class ValoresPg {
public:
    explicit ValoresPg(const std::vector<QByteArray>& valores)
    {
        if (valores.size() > std::size(poucos_)) {
            muitos_.resize(valores.size());
            v_ = muitos_.data();
        }
        for (size_t i = 0; i < valores.size(); ++i)
            v_[i] = valores[i].isNull() ? nullptr : valores[i].constData();
    }
    ValoresPg(const ValoresPg&) = delete;
    ValoresPg& operator=(const ValoresPg&) = delete;
    const char* const* dados() const { return v_; }

private:
    const char* poucos_[64];
    std::vector<const char*> muitos_;
    const char** v_ = poucos_;
};

} // namespace

namespace {

bool correu(const PGresult* r)
{
    const ExecStatusType estado = pq::PQresultStatus(r);
    return estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK;
}

} // namespace

pg_result* InstrucaoDirecta::resultadoSeguinte(pg_conn* c)
{
    PGresult* r = pq::PQgetResult(c);
    if (r)
        pq::PQclear(pq::PQgetResult(c));
    return r;
}

pg_result* InstrucaoDirecta::executaPreparada()
{
    const ValoresPg v(valoresPg_);
    if (!porPreparar_)
        return pq::PQexecPrepared(pg_, nomePg_.constData(), parametros_, v.dados(), nullptr, nullptr, 0);
    // The prepare and the run in one pipeline: one wait for the server.
    if (!pq::PQenterPipelineMode(pg_))
        return nullptr;
    const bool enviado = enviaPreparacao()
        && pq::PQsendQueryPrepared(pg_, nomePg_.constData(), parametros_, v.dados(), nullptr, nullptr, 0);
    pq::PQpipelineSync(pg_);
    // Every result up to the synchronisation's, in the order sent, read
    // before any is looked at: nothing is thrown while the pipeline is open.
    // A statement's results end with no result; two in a row, nothing is
    // left to come.
    std::vector<PGresult*> resultados;
    for (int vazios = 0; vazios < 2 && pq::PQstatus(pg_) == CONNECTION_OK;) {
        PGresult* r = pq::PQgetResult(pg_);
        if (!r) {
            ++vazios;
            continue;
        }
        vazios = 0;
        if (pq::PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            pq::PQclear(r);
            break;
        }
        resultados.push_back(r);
    }
    pq::PQexitPipelineMode(pg_);
    std::size_t i = 0;
    // The first failure is the run's result: the server skipped what came after it.
    const std::optional<PGresult*> falha =
        recebeAnteriores([&]() -> PGresult* { return i < resultados.size() ? resultados[i++] : nullptr; });
    PGresult* linhas = enviado && i < resultados.size() ? resultados[i++] : nullptr;
    while (i < resultados.size())
        pq::PQclear(resultados[i++]);
    if (!falha)
        return linhas;
    pq::PQclear(linhas);
    return *falha;
}

std::optional<PGresult*> InstrucaoDirecta::recebeAnteriores(const std::function<PGresult*()>& seguinte)
{
    std::optional<PGresult*> falha;
    const auto ve = [&](PGresult* r) {
        if (!falha && !correu(r))
            falha = r;
        else
            pq::PQclear(r);
    };
    for (; libertacoesEnviadas_ > 0; --libertacoesEnviadas_)
        ve(seguinte());
    if (preparacaoEnviada_) {
        PGresult* r = seguinte();
        acertaPreparacao(!falha && correu(r));
        ve(r);
    }
    return falha;
}

void InstrucaoDirecta::recebePreparacao()
{
    const std::optional<PGresult*> falha = recebeAnteriores([this] { return resultadoSeguinte(pg_); });
    if (!falha)
        return;
    const ErroBD e = Dialecto::erroServidor(db_, pg_, *falha);
    pq::PQclear(*falha);
    termina();
    throw e;
}

bool InstrucaoDirecta::retomaSessao()
{
    if (pq::PQstatus(pg_) == CONNECTION_OK)
        return false;
    Ligacao::retoma(db_);
    pg_ = ligacaoServidor(db_);
    if (!pg_ || pq::PQstatus(pg_) != CONNECTION_OK)
        return false;
    reservaServidor();
    return true;
}

int InstrucaoDirecta::corre(bool escreve)
{
    exigeTodosLigados();
    const bool foraDeTransaccao = pq::PQtransactionStatus(pg_) == PQTRANS_IDLE;
    if (escreve && escritaPg_ && foraDeTransaccao)
        recusa(QStringLiteral("Escrita fora de uma transacção: "));
    pq::PQclear(linhasPg_);
    linhasPg_ = executaPreparada();
    // Another connection changed the columns the statement reads (the
    // schema upgrade, run at another station or by the administrator's
    // tool): the server refuses the kept statement from then on, before
    // running it. It is prepared anew, and run again where no transaction
    // went with it; a transaction the refusal left failed, refusing all but
    // its rollback, so there the write is run again whole (falhaServidor's
    // error says so: ErroBD::repetir).
    if (foraDeTransaccao && Dialecto::instrucaoVelha(linhasPg_)) {
        largaGuardadas();
        reservaServidor();
        pq::PQclear(linhasPg_);
        linhasPg_ = executaPreparada();
    }
    // A read outside a transaction that met a session the server had
    // dropped (a restart, its session ended) before its end was seen runs
    // once more on the session opened again. A write never does: it may
    // have been made.
    if (!correu(linhasPg_) && !escritaPg_ && foraDeTransaccao && retomaSessao()) {
        pq::PQclear(linhasPg_);
        linhasPg_ = executaPreparada();
    }
    valoresPg_.clear();
    if (!correu(linhasPg_))
        falhaServidor(linhasPg_);
    aCorrer_ = true;
    linhaPg_ = -1;
    if (!escreve)
        return 0;
    const int n = std::atoi(pq::PQcmdTuples(linhasPg_));
    termina();
    return n;
}

bool InstrucaoDirecta::escreve() const { return pg_ ? escritaPg_ : !sqlite3_stmt_readonly(s_); }

void InstrucaoDirecta::enviaServidor()
{
    exigeTodosLigados();
    bool enviada = enviaPreparacao();
    if (enviada) {
        const ValoresPg v(valoresPg_);
        enviada = pq::PQsendQueryPrepared(pg_, nomePg_.constData(), parametros_, v.dados(), nullptr, nullptr, 0);
    }
    valoresPg_.clear();
    if (!enviada)
        falhaServidor(nullptr);
}

void InstrucaoDirecta::recebeServidor(pg_result* linhas, bool escrita)
{
    pq::PQclear(linhasPg_);
    linhasPg_ = linhas;
    const ExecStatusType estado = pq::PQresultStatus(linhasPg_);
    if (estado != PGRES_TUPLES_OK && !(escrita && estado == PGRES_COMMAND_OK))
        falhaServidor(linhasPg_);
    // Run on its name: the server holds it (its prepare went before, with it
    // or with another run of the text).
    porPreparar_ = false;
    aCorrer_ = true;
    linhaPg_ = -1;
}

QSqlQuery InstrucaoDirecta::consulta()
{
    if (!pg_)
        recusa(QStringLiteral("Consulta do servidor numa instrução do ficheiro: "));
    corre(false);
    PGresult* linhas = std::exchange(linhasPg_, nullptr);
    termina();
    return QSqlQuery(new ResultadoServidor(db_.driver(), linhas));
}

bool InstrucaoDirecta::deConsulta(const QSqlQuery& q)
{
    return dynamic_cast<const ResultadoServidor*>(q.result()) != nullptr;
}

void InstrucaoDirecta::esquecePreparada()
{
    // Dropped on the server with the next prepare when this instruction
    // alone holds it; else left to the session: another may be running it.
    RegistoPg& r = registoPg();
    QMutexLocker l(&r.trinco);
    const auto s = r.porLigacao.find(db_.driver());
    if (s != r.porLigacao.end())
        if (const auto e = s->second.porTexto.find(sql_); e != s->second.porTexto.end() && e->second.nome == nomePg_) {
            if (e->second.emUso <= 1 && e->second.estado == PreparadaPg::Estado::Preparada)
                s->second.porLibertar.push_back(e->second.nome);
            s->second.porTexto.erase(e);
        }
}

void InstrucaoDirecta::esqueceServidor(const QSqlDatabase& db)
{
    RegistoPg& r = registoPg();
    QMutexLocker l(&r.trinco);
    const auto s = r.porLigacao.find(db.driver());
    if (s == r.porLigacao.end())
        return;
    // Dropped on the server with the next prepare, which a statement run
    // after a change of the layout needs anyway: no round trip of their own.
    // One still running is left to the session: its instruction finds no
    // entry when it ends.
    for (const auto& [texto, p] : s->second.porTexto)
        if (p.emUso == 0 && p.estado == PreparadaPg::Estado::Preparada)
            s->second.porLibertar.push_back(p.nome);
    s->second.porTexto.clear();
}

const char* InstrucaoDirecta::celula(int coluna) const { return pq::PQgetvalue(linhasPg_, linhaPg_, coluna); }

void InstrucaoDirecta::largaGuardadas()
{
    esquecePreparada();
    PreparadasLigacao::esqueceTodas(db_);
}

void InstrucaoDirecta::falhaServidor(pg_result* r)
{
    // A kept statement the layout left behind: the connection's other kept
    // ones may read the changed tables too, and are let go with it, so that
    // a write run again after it meets none of them.
    if (Dialecto::instrucaoVelha(r))
        largaGuardadas();
    const ErroBD e = Dialecto::erroServidor(db_, pg_, r);
    termina();
    throw e;
}
