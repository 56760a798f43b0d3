/*
 * Sorts a QVariant into a kind of number by its type id and extracts integers without loss.
 * inteiroExacto relies on the other two: one admits integer types, the other picks out those
 * needing a range check.
 */
#include "core/ValorNumerico.h"

#include "core/Montante.h"

#include <limits>

TipoNumero tipoNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TipoNumero::Inteiro;
    case QMetaType::Float:
    case QMetaType::Double:
        return TipoNumero::Real;
    default:
        // Montante is no built-in type with a constant id to use as a case label, so it is
        // compared by metatype.
        return v.metaType() == QMetaType::fromType<Montante>() ? TipoNumero::Montante : TipoNumero::Nenhum;
    }
}

bool ehInteiroSemSinalLargo(const QVariant& v)
{
    return v.typeId() == QMetaType::ULong || v.typeId() == QMetaType::ULongLong;
}

std::optional<qlonglong> inteiroExacto(const QVariant& v)
{
    if (tipoNumero(v) != TipoNumero::Inteiro)
        return std::nullopt;
    if (ehInteiroSemSinalLargo(v)) {
        const qulonglong u = v.toULongLong();
        // 9223372036854775807 passes; one more gives nullopt, where a plain cast would turn it
        // negative.
        if (u > qulonglong(std::numeric_limits<qlonglong>::max()))
            return std::nullopt;
        return qlonglong(u);
    }
    return v.toLongLong();
}
