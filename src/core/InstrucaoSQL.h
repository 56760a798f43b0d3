#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// A statement with positional parameters, ready for Sql::executa.
struct InstrucaoSQL {
    QString texto;
    QVariantList parametros;

    // The bound form of one value given to a statement builder (the
    // Constroi… functions and the helper object's InsertSQL and UpdateSQL):
    // an amount (Montante) as its stored count, other integers as they are,
    // a date as "yyyy-mm-dd", a date and time as "yyyy-mm-dd hh:mm:ss",
    // texts unchanged, a yes/no as -1 or 0 (and so replaced in the caller's
    // list); anything else is Null. A real is refused with ErroBD naming the
    // field: an amount is always a Montante, and a real would be stored in
    // euros beside counts of ten-thousandths.
    static QVariant parametro(QVariant& valor, const QString& campo);

    // The bound values of fields 1 to n of a builder's lists (list item 0 is
    // unused), as far as both lists go; a yes/no is replaced in the caller's
    // list only once every value is accepted.
    static QVariantList valoresDosCampos(const QStringList& campos, QVariantList& valores);

    // The first of fields 1 to `quantos` that is not a plain identifier, the
    // only names a statement may be built with; none when all are.
    static std::optional<QString> campoInvalido(const QStringList& campos, qsizetype quantos);
};
