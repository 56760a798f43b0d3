/*
 * Lists, adds, changes and deletes VAT rates, and converts them to and from the text of a grid. A
 * row is found by its rowid, so changing or deleting takes the Taxa that lista returned, and its
 * old rate guards against overwriting another window's change. An absent rate is a valid value
 * throughout.
 */
#include "tables/TaxasIva.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

namespace TaxasIva {

namespace {

QVariant paraBD(const std::optional<Montante>& taxa)
{
    // No rate becomes a typed Null, which can be stored and also compared with the stored value.
    return taxa ? taxa->paraBD() : QVariant(QMetaType::fromType<qlonglong>());
}

} // namespace

QList<Taxa> lista(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT rowid, Taxa FROM Tabiva ORDER BY rowid"));
    QList<Taxa> r;
    while (q.next()) {
        Taxa t;
        t.id = q.value(0).toLongLong();
        if (!q.value(1).isNull())
            t.taxa = Montante::daBD(q.value(1));
        r << t;
    }
    return r;
}

qint64 cria(QSqlDatabase& db, std::optional<Montante> taxa)
{
    return Sql::inteiro(
        Sql::valor(db, QStringLiteral("INSERT INTO Tabiva (Taxa) VALUES (?) RETURNING rowid"), {paraBD(taxa)}));
}

bool altera(QSqlDatabase& db, const Taxa& lida, std::optional<Montante> taxa)
{
    // One statement: it writes only over the value that was read.
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("UPDATE Tabiva SET Taxa = ? WHERE rowid = ? AND Taxa IS NOT DISTINCT FROM ?"),
        {paraBD(taxa), lida.id, paraBD(lida.taxa)});
    // IS NOT DISTINCT FROM treats two Nulls as equal; with a plain = a row read without a rate
    // would never match.
    if (q.numRowsAffected() > 0)
        return true;
    // Nothing was written: either the row has gone, which gives false, or it holds another rate,
    // which throws.
    if (!Sql::existe(db, QStringLiteral("SELECT 1 FROM Tabiva WHERE rowid = ?"), {lida.id}))
        return false;
    throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("Tabiva: a taxa foi alterada noutra janela"));
}

bool elimina(QSqlDatabase& db, const Taxa& lida)
{
    // One statement: it deletes only the value that was read.
    QSqlQuery q = Sql::executa(db, QStringLiteral("DELETE FROM Tabiva WHERE rowid = ? AND Taxa IS NOT DISTINCT FROM ?"),
                               {lida.id, paraBD(lida.taxa)});
    if (q.numRowsAffected() > 0)
        return true;
    if (!Sql::existe(db, QStringLiteral("SELECT 1 FROM Tabiva WHERE rowid = ?"), {lida.id}))
        return false;
    throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("Tabiva: a taxa foi alterada noutra janela"));
}

QString texto(const std::optional<Montante>& taxa, const QString& separador)
{
    if (!taxa)
        return {};
    QString t = taxa->paraTexto();
    return separador.isEmpty() ? t : t.replace(u'.', separador);
}

std::optional<std::optional<Montante>> le(const QString& texto, const QString& separador)
{
    QString t = texto.trimmed();
    // An outer value holding no rate; a bare nullopt here would mean that the text is not a
    // number.
    if (t.isEmpty())
        return std::optional<Montante>();
    if (!separador.isEmpty() && separador != u".") {
        // With "," as separator, "1.234,5" is refused, since replacing the comma would leave two
        // decimal points.
        if (t.contains(u'.') && t.contains(separador))
            return std::nullopt;
        t.replace(separador, QStringLiteral("."));
    }
    std::optional<Montante> m = Montante::deTexto(t);
    if (!m)
        return std::nullopt;
    return std::optional<Montante>(*m);
}

} // namespace TaxasIva
