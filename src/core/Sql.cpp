#include "core/Sql.h"

#include "core/ErroBD.h"

#include <QSqlError>

namespace Sql {

QVariant paraLigar(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Montante>())
        return valor.value<Montante>().paraBD();
    return valor;
}

QSqlQuery executa(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroBD::deQSqlError(q.lastError(), db);
    for (const QVariant& p : parametros)
        q.addBindValue(paraLigar(p));
    if (!q.exec())
        throw ErroBD::deQSqlError(q.lastError(), db);
    return q;
}

QVariant valor(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = executa(db, sql, parametros);
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    return {};
}

bool existe(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = executa(db, sql, parametros);
    if (q.next())
        return true;
    if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    return false;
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

} // namespace Sql
