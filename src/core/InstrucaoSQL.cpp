/*
 * Turns the field values given to a statement builder into the list to bind, and checks the field
 * names. valoresDosCampos passes each value through parametro, which may rewrite its argument or
 * throw ErroBD; campoInvalido reports a bad name by returning a message instead.
 */
#include "core/InstrucaoSQL.h"

#include "core/ErroBD.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/ValorNumerico.h"

#include <QDate>
#include <QDateTime>

QVariant InstrucaoSQL::parametro(QVariant& valor, const QString& campo)
{
    if (valor.metaType() == QMetaType::fromType<Montante>())
        return valor.value<Montante>().paraBD();
    // Tested before the null check, so a null bool binds 0 and not Null.
    if (valor.typeId() == QMetaType::Bool) {
        valor = QVariant::fromValue<short>(valor.toBool() ? -1 : 0);
        return valor.toInt();
    }
    if (!valor.isValid() || valor.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (tipoNumero(valor)) {
    case TipoNumero::Inteiro:
        if (const auto n = inteiroExacto(valor))
            return *n;
        throw ErroBD(ErroBD::ConversaoInvalida,
                     QStringLiteral("Valor fora dos limites no campo %1: %2").arg(campo, valor.toString()));
    case TipoNumero::Real:
        throw ErroBD(ErroBD::ConversaoInvalida,
                     QStringLiteral("Número real recusado no campo %1: um montante grava-se como valor exacto")
                         .arg(campo));
    // A Montante has already returned above; what is left is told apart by its type below.
    case TipoNumero::Montante:
    case TipoNumero::Nenhum:
        break;
    }
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QString:
        return valor.toString();
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

QVariantList InstrucaoSQL::valoresDosCampos(const QStringList& campos, QVariantList& valores)
{
    // parametro rewrites items of this copy, so a throw at field 3 leaves a yes/no at field 2 as
    // it was for the caller.
    QVariantList novos = valores;
    QVariantList r;
    for (qsizetype i = 1; i < campos.size() && i < novos.size(); ++i)
        r << parametro(novos[i], campos[i]);
    valores = novos;
    return r;
}

std::optional<QString> InstrucaoSQL::campoInvalido(const QStringList& campos, qsizetype quantos)
{
    // A `quantos` past the end of the list stops at its last name, with no message for the excess.
    for (qsizetype i = 1; i <= quantos && i < campos.size(); ++i)
        if (!Sql::identificadorValido(campos[i]))
            return QStringLiteral("Nome de campo inválido: \"%1\"").arg(campos[i]);
    return std::nullopt;
}
