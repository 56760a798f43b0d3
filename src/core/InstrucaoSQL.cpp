#include "core/InstrucaoSQL.h"

#include "core/ErroBD.h"
#include "core/Montante.h"
#include "core/Sql.h"

#include <QDate>
#include <QDateTime>

QVariant InstrucaoSQL::parametro(QVariant& valor, const QString& campo)
{
    if (valor.metaType() == QMetaType::fromType<Montante>())
        return valor.value<Montante>().paraBD();
    if (valor.typeId() == QMetaType::Bool) {
        valor = QVariant::fromValue<short>(valor.toBool() ? -1 : 0);
        return valor.toInt();
    }
    if (!valor.isValid() || valor.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (valor.typeId()) {
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return valor.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong v = valor.toLongLong(&ok);
        if (ok && v >= 0)
            return v;
        throw ErroBD(ErroBD::ConversaoInvalida,
                     QStringLiteral("Valor fora dos limites no campo %1: %2").arg(campo, valor.toString()));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        throw ErroBD(ErroBD::ConversaoInvalida,
                     QStringLiteral("Número real recusado no campo %1: um montante grava-se como valor exacto")
                         .arg(campo));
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
    QVariantList novos = valores;
    QVariantList r;
    for (qsizetype i = 1; i < campos.size() && i < novos.size(); ++i)
        r << parametro(novos[i], campos[i]);
    valores = novos;
    return r;
}

std::optional<QString> InstrucaoSQL::campoInvalido(const QStringList& campos, qsizetype quantos)
{
    for (qsizetype i = 1; i <= quantos && i < campos.size(); ++i)
        if (!Sql::identificadorValido(campos[i]))
            return QStringLiteral("Nome de campo inválido: \"%1\"").arg(campos[i]);
    return std::nullopt;
}
