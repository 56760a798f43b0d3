#include "core/Sql.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/HandleSqlite.h"
#include "core/InstrucaoDirecta.h"
#include "core/Ligacao.h"
#include "core/PreparadasLigacao.h"
#include "core/TextoLigavel.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>

namespace Sql {

namespace {

// Whether the text holds any surrogate or NUL at all: one pass with no
// branch a character, which the compiler runs many characters at a time.
bool temPorLimpar(const char16_t* c, qsizetype n)
{
    unsigned ha = 0;
    for (qsizetype i = 0; i < n; ++i)
        ha |= unsigned(char16_t(c[i] - 0xD800u) < 0x800u) | unsigned(c[i] == 0);
    return ha != 0;
}

// Where the first character that cannot reach the engine as it is stands (a
// lone surrogate, a NUL); -1 when there is none.
qsizetype porLimpar(const QString& texto, qsizetype de = 0)
{
    const QChar* c = texto.constData();
    const qsizetype n = texto.size();
    if (de == 0 && !temPorLimpar(reinterpret_cast<const char16_t*>(c), n))
        return -1;
    for (qsizetype i = de; i < n; ++i) {
        if (c[i].isNull())
            return i;
        if (!c[i].isSurrogate())
            continue;
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate())
            ++i;
        else
            return i;
    }
    return -1;
}

} // namespace

QString textoLigavel(const QString& texto)
{
    qsizetype i = porLimpar(texto);
    if (i < 0)
        return texto;
    QString r;
    r.reserve(texto.size());
    qsizetype de = 0;
    for (; i >= 0; i = porLimpar(texto, i + 1)) {
        r += QStringView(texto).sliced(de, i - de);
        if (!texto[i].isNull())
            r += QChar::ReplacementCharacter;
        de = i + 1;
    }
    r += QStringView(texto).sliced(de);
    return r;
}

QVariant paraLigar(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Montante>())
        return valor.value<Montante>().paraBD();
    // A text with a lone surrogate or a NUL as textoLigavel makes it; most
    // hold none and are bound as they came.
    if (valor.typeId() == QMetaType::QString) {
        const QString& texto = *static_cast<const QString*>(valor.constData());
        if (porLimpar(texto) >= 0)
            return textoLigavel(texto);
    }
    return valor;
}

namespace {

// What liga gives for a value it leaves to Qt's driver: one of another
// type, which the driver makes something of (the text of a date, a
// conversion) before it binds.
constexpr int NaoDirecta = -1;

// Binds as Qt's SQLite driver does: the same engine type for each value,
// read where it is, with no copy of it made.
int liga(sqlite3_stmt* s, int i, const QVariant& v)
{
    static const int tipoMontante = qMetaTypeId<Montante>();
    const int tipo = v.typeId();
    switch (tipo) {
    case QMetaType::QString: {
        // A Null QVariant of a text holds a null QString.
        const QString* t = static_cast<const QString*>(v.constData());
        if (t->isNull())
            return sqlite3_bind_null(s, i);
        // A lone surrogate or a NUL is stored as textoLigavel makes it; that
        // text is gone when this returns, so the engine keeps its own copy.
        if (porLimpar(*t) >= 0) {
            const QString limpo = textoLigavel(*t);
            return sqlite3_bind_text16(s, i, limpo.utf16(), int(limpo.size() * 2), SQLITE_TRANSIENT);
        }
        return sqlite3_bind_text16(s, i, t->utf16(), int(t->size() * 2), SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(v.constData());
        if (b->isNull())
            return sqlite3_bind_null(s, i);
        return sqlite3_bind_blob(s, i, b->constData(), int(b->size()), SQLITE_STATIC);
    }
    case QMetaType::UnknownType:
        return sqlite3_bind_null(s, i);
    default:
        break;
    }
    // A Null number holds 0, and a Null of any other type binds as Null.
    if (v.isNull())
        return sqlite3_bind_null(s, i);
    switch (tipo) {
    case QMetaType::Int:
        return sqlite3_bind_int(s, i, *static_cast<const int*>(v.constData()));
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, *static_cast<const bool*>(v.constData()) ? 1 : 0);
    case QMetaType::UInt:
        return sqlite3_bind_int64(s, i, *static_cast<const uint*>(v.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, i, *static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, *static_cast<const double*>(v.constData()));
    default:
        // An amount binds as its count.
        return tipo == tipoMontante ? liga(s, i, paraLigar(v)) : NaoDirecta;
    }
}

// The error Qt's driver reports for the same failure, so that it maps to the
// same ErroBD.
ErroBD erroQt(QSqlDatabase& db, sqlite3* h, const char* driverTexto, QSqlError::ErrorType tipo, int rc)
{
    const QString motor = QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(h)));
    return ErroBD::deQSqlError(
        QSqlError(QCoreApplication::translate("QSQLiteResult", driverTexto), motor, tipo, QString::number(rc)), db);
}

// Whether the statement is one without rows that writes, taking exactly
// `parametros` values.
bool escritaSemLinhas(sqlite3_stmt* s, qsizetype parametros)
{
    return s && sqlite3_column_count(s) == 0 && !sqlite3_stmt_readonly(s)
        && sqlite3_bind_parameter_count(s) == parametros;
}

// Runs such a statement on the engine's handle as Qt's driver would run it;
// it is reset afterwards. False, with nothing run and no value left bound,
// when a value does not bind straight: Qt's driver then binds them all.
bool corre(QSqlDatabase& db, sqlite3_stmt* s, Parametros parametros)
{
    sqlite3* h = sqlite3_db_handle(s);
    int rc = sqlite3_reset(s);
    if (rc != SQLITE_OK)
        throw erroQt(db, h, "Unable to reset statement", QSqlError::StatementError, rc);
    for (int i = 0; i < parametros.size(); ++i) {
        rc = liga(s, i + 1, parametros[i]);
        if (rc == NaoDirecta) {
            sqlite3_clear_bindings(s);
            return false;
        }
        if (rc != SQLITE_OK) {
            const ErroBD e = erroQt(db, h, "Unable to bind parameters", QSqlError::StatementError, rc);
            sqlite3_clear_bindings(s);
            throw e;
        }
    }
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        // The texts were bound without a copy and are gone after the call;
        // every run of a kept statement (here, Qt's driver, InstrucaoDirecta)
        // binds every value again before it steps, so none is read again.
        sqlite3_reset(s);
        return true;
    }
    // As the driver: a generic error is asked of reset for its own code.
    if (rc == SQLITE_ERROR)
        rc = sqlite3_reset(s);
    const ErroBD e = erroQt(db, h, "Unable to fetch row", QSqlError::ConnectionError, rc);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    throw e;
}

} // namespace

namespace {

// The statement's first word (its letters after any blanks), which names
// its kind.
QStringView primeiraPalavra(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    qsizetype f = i;
    while (f < sql.size() && sql[f].isLetter())
        ++f;
    return QStringView(sql).sliced(i, f - i);
}

bool umaDe(QStringView palavra, std::initializer_list<const char*> palavras)
{
    for (const char* p : palavras)
        if (palavra.compare(QLatin1StringView(p), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A statement a server does not take as a prepared one: anything but a read
// or a change of rows (the layout, transactions, settings).
bool instrucaoUtilitaria(const QString& sql)
{
    return !umaDe(primeiraPalavra(sql), {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"});
}

// Whether the statement changes the layout. Most statements read or write
// rows, and their first letter tells them apart at once.
bool mudaLayout(const QString& sql)
{
    for (const QChar c : sql) {
        if (c.isSpace())
            continue;
        switch (c.unicode() | 0x20) { // an ASCII letter in lower case
        case u'a':
        case u'c':
        case u'd':
            return umaDe(primeiraPalavra(sql), {"CREATE", "ALTER", "DROP"});
        default:
            return false;
        }
    }
    return false;
}

QSqlQuery executaUma(QSqlDatabase& db, const QString& sql, Parametros parametros);

} // namespace

QSqlQuery executa(QSqlDatabase& db, const QString& sql, Parametros parametros)
{
    QSqlQuery q = executaUma(db, sql, parametros);
    // A statement kept from before a change of the layout would read the
    // rows' old columns (Qt's driver keeps them) or fail on the server:
    // each is prepared again.
    if (mudaLayout(sql)) {
        PreparadasLigacao::esqueceTodas(db);
        Dialecto::esqueceCatalogo(db);
    }
    return q;
}

void executaJuntas(QSqlDatabase& db, const QStringList& instrucoes)
{
    if (Dialecto::de(db).motor() != Dialecto::Motor::PostgreSQL) {
        for (const QString& sql : instrucoes)
            executa(db, sql);
        return;
    }
    Ligacao::emUso(db);
    // What any of them run alone would have made executa forget, whether
    // or not the text runs whole.
    if (std::any_of(instrucoes.begin(), instrucoes.end(), mudaLayout)) {
        PreparadasLigacao::esqueceTodas(db);
        Dialecto::esqueceCatalogo(db);
    }
    Dialecto::executaNoServidor(db, instrucoes.join(QStringLiteral(";\n")));
}

namespace {

QSqlQuery executaUma(QSqlDatabase& db, const QString& sql, Parametros parametros)
{
    if (Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL) {
        if (parametros.isEmpty() && instrucaoUtilitaria(sql)) {
            Ligacao::emUso(db);
            QSqlQuery q(db);
            if (!q.exec(sql))
                throw ErroBD::deQSqlError(q.lastError(), db);
            return q;
        }
        // On libpq's own prepared statement, its values sent apart: Qt's
        // driver would send each run as an SQL EXECUTE with the values
        // written into its text, for the server to parse. The instruction
        // makes the connection ready itself (Ligacao::emUso).
        InstrucaoDirecta i(db, sql);
        for (const QVariant& p : parametros)
            i.liga(p);
        return i.consulta();
    }
    Ligacao::emUso(db);
    // A write binds straight on the handle: Qt's path of binding costs a
    // third as much again as the engine's own insert. What it gives back
    // reads the rows changed and the last id as Qt's own query would. A
    // write run before runs where it is kept, as it runs start to end here.
    const QSqlQuery* relatorio = nullptr;
    if (sqlite3_stmt* s = PreparadasLigacao::escritaGuardada(db, sql, relatorio);
        escritaSemLinhas(s, parametros.size()) && corre(db, s, parametros)) {
        // A copy shares the report, as devolveEscrita's does.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return *relatorio;
        QT_WARNING_POP
    }
    // Taken out of the connection's cache (or newly prepared): this call
    // holds the statement alone until it is handed back.
    QSqlQuery q = PreparadasLigacao::tiraDirecta(db, sql);
    if (sqlite3_stmt* s = instrucaoSqlite(q); escritaSemLinhas(s, parametros.size()) && corre(db, s, parametros))
        return PreparadasLigacao::devolveEscrita(db, sql, q);
    // Values a longer run left bound would fill missing ones silently.
    if (q.boundValues().size() != parametros.size())
        q = PreparadasLigacao::prepara(db, sql);
    for (const QVariant& p : parametros)
        q.addBindValue(paraLigar(p));
    if (!q.exec())
        throw ErroBD::deQSqlError(q.lastError(), db);
    // A statement without rows is finished once run, so the cache may keep it
    // while the caller holds the same query. A query with rows belongs to the
    // caller alone: running the same text again meanwhile must not reset it.
    if (!q.isSelect())
        PreparadasLigacao::devolve(db, sql, q);
    return q;
}

} // namespace

namespace {

// Gives a finished query back to the connection's cache; a server's rows
// (InstrucaoDirecta::consulta) are the statement's no longer.
void devolve(QSqlDatabase& db, const QString& sql, const QSqlQuery& q)
{
    if (!InstrucaoDirecta::deConsulta(q))
        PreparadasLigacao::devolve(db, sql, q);
}

} // namespace

QVariant valor(QSqlDatabase& db, const QString& sql, Parametros parametros)
{
    QSqlQuery q = executa(db, sql, parametros);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    // Nobody else holds q: it can go back to the cache, reset.
    q.finish();
    devolve(db, sql, q);
    return v;
}

void percorre(QSqlDatabase& db, const QString& sql, Parametros parametros,
              const std::function<void(const QSqlQuery&)>& linha)
{
    QSqlQuery q = executa(db, sql, parametros);
    while (q.next())
        linha(q);
    if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    q.finish();
    devolve(db, sql, q);
}

bool existe(QSqlDatabase& db, const QString& sql, Parametros parametros)
{
    QSqlQuery q = executa(db, sql, parametros);
    const bool ha = q.next();
    if (!ha && q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    q.finish();
    devolve(db, sql, q);
    return ha;
}

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

qint64 inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

Montante montante(const QVariant& v) { return Montante::daBD(v); }

bool sim(const QVariant& v) { return inteiro(v) != 0; }

QString escapaLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

std::pair<QString, QString> faixaPrefixo(const QString& prefixo)
{
    // U+10FFFF sorts after every character a code can hold.
    return {prefixo, prefixo + QString::fromUcs4(U"\U0010FFFF", 1)};
}

bool identificadorValido(const QString& nome)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identificador.match(nome).hasMatch();
}

void exigeIdentificador(const QString& nome)
{
    if (!identificadorValido(nome))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Nome inválido numa instrução: \"%1\"").arg(nome));
}

} // namespace Sql
