#include "core/InstrucaoDirecta.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/PreparadasLigacao.h"
#include "core/TextoLigavel.h"
#include "core/Sql.h"

#include <QSqlResult>

#include <sqlite3.h>

#include <limits>

InstrucaoDirecta::InstrucaoDirecta(QSqlDatabase& db, const QString& sql) : db_(db), sql_(sql)
{
    Ligacao::emUso(db_);
    q_ = PreparadasLigacao::tiraDirecta(db_, sql_);
    const QVariant v = q_.result()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0)
        s_ = *static_cast<sqlite3_stmt* const*>(v.constData());
    if (!s_)
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Instrução sem motor SQLite: ") + sql_);
    h_ = sqlite3_db_handle(s_);
    parametros_ = sqlite3_bind_parameter_count(s_);
}

InstrucaoDirecta::~InstrucaoDirecta()
{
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
    const int rc = sqlite3_bind_text16(s_, seguinte(), t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        falha(rc);
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::liga(qint64 v)
{
    sqlite3_bind_int64(s_, seguinte(), v);
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::liga(Montante v) { return liga(qint64(v.bruto())); }

InstrucaoDirecta& InstrucaoDirecta::liga(sqlite3_value* v)
{
    const int rc = sqlite3_bind_value(s_, seguinte(), v);
    if (rc != SQLITE_OK)
        falha(rc);
    return *this;
}

InstrucaoDirecta& InstrucaoDirecta::ligaNulo()
{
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
        const int rc = sqlite3_bind_blob64(s_, seguinte(), b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            falha(rc);
        return *this;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        sqlite3_bind_double(s_, seguinte(), v.toDouble());
        return *this;
    }
    default:
        // Anything else as its text, as the driver binds it.
        return liga(v.toString());
    }
}

void InstrucaoDirecta::prepara(bool escreve)
{
    if (ligados_ != parametros_)
        recusa(QStringLiteral("%1 valores para %2 parâmetros: ").arg(ligados_).arg(parametros_));
    if (escreve && !sqlite3_stmt_readonly(s_) && sqlite3_get_autocommit(h_))
        recusa(QStringLiteral("Escrita fora de uma transacção: "));
    aCorrer_ = true;
}

void InstrucaoDirecta::termina()
{
    sqlite3_reset(s_);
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

bool InstrucaoDirecta::nulo(int coluna) const { return sqlite3_column_type(s_, coluna) == SQLITE_NULL; }

qint64 InstrucaoDirecta::inteiro(int coluna) const { return sqlite3_column_int64(s_, coluna); }

QString InstrucaoDirecta::texto(int coluna) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, coluna));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s_, coluna)) : QString();
}

Montante InstrucaoDirecta::montante(int coluna) const { return Sql::montante(valor(coluna)); }

QVariant InstrucaoDirecta::valor(int coluna) const
{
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
