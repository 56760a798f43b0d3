#include "core/Sql.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/PreparadasLigacao.h"
#include "core/TextoLigavel.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Sql {

namespace {

// Where the first lone surrogate stands; -1 when there is none.
qsizetype substitutoSolto(const QString& texto, qsizetype de = 0)
{
    const QChar* c = texto.constData();
    const qsizetype n = texto.size();
    for (qsizetype i = de; i < n; ++i) {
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
    qsizetype i = substitutoSolto(texto);
    if (i < 0)
        return texto;
    QString r = texto;
    for (; i >= 0; i = substitutoSolto(texto, i + 1))
        r[i] = QChar::ReplacementCharacter;
    return r;
}

QVariant paraLigar(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Montante>())
        return valor.value<Montante>().paraBD();
    // A text with a lone surrogate as textoLigavel makes it; most hold none
    // and are bound as they came.
    if (valor.typeId() == QMetaType::QString) {
        const QString& texto = *static_cast<const QString*>(valor.constData());
        if (substitutoSolto(texto) >= 0)
            return textoLigavel(texto);
    }
    return valor;
}

QSqlQuery executa(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    Ligacao::emUso(db);
    // Taken out of the connection's cache (or newly prepared): this call
    // holds the statement alone until it is handed back.
    QSqlQuery q = PreparadasLigacao::tira(db, sql, parametros.size());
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

QVariant valor(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = executa(db, sql, parametros);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    // Nobody else holds q: it can go back to the cache, reset.
    q.finish();
    PreparadasLigacao::devolve(db, sql, q);
    return v;
}

void percorre(QSqlDatabase& db, const QString& sql, const QVariantList& parametros,
              const std::function<void(const QSqlQuery&)>& linha)
{
    QSqlQuery q = executa(db, sql, parametros);
    while (q.next())
        linha(q);
    if (q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    q.finish();
    PreparadasLigacao::devolve(db, sql, q);
}

bool existe(QSqlDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QSqlQuery q = executa(db, sql, parametros);
    const bool ha = q.next();
    if (!ha && q.lastError().isValid())
        throw ErroBD::deQSqlError(q.lastError(), db);
    q.finish();
    PreparadasLigacao::devolve(db, sql, q);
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
