/*
 * Loads a sheet's special text for editing and stores it back only if nobody changed it meanwhile.
 * le keeps the loaded row inside the object, and grava checks the table against it in the same
 * transaction as the write. Line ends are converted on the way in and on the way out.
 */
#include "sheets/TextoFolha.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <utility>

namespace {

std::optional<qint64> primeiraLinha(QSqlDatabase& db, const QString& folha)
{
    const QVariant r = Sql::valor(
        db, QStringLiteral("SELECT Record FROM folhatexto WHERE folha = ? ORDER BY Record LIMIT 1"), {folha});
    if (!r.isValid())
        return std::nullopt;
    return Sql::inteiro(r);
}

} // namespace

TextoFolha::TextoFolha(QString folha, QString texto, std::optional<RegistoCarregado> carregado)
    : folha_(std::move(folha)), texto_(std::move(texto)), carregado_(std::move(carregado))
{
}

TextoFolha TextoFolha::le(QSqlDatabase& db, const QString& folha)
{
    const std::optional<qint64> record = primeiraLinha(db, folha);
    if (!record)
        return TextoFolha(folha, {}, std::nullopt);
    std::optional<RegistoCarregado> r =
        RegistoCarregado::le(db, QStringLiteral("folhatexto"), {{QStringLiteral("Record"), *record}});
    // The row was found by a separate query and may have been deleted in between; the sheet then
    // counts as having none.
    if (!r)
        return TextoFolha(folha, {}, std::nullopt);
    const QString texto = paraEditor(Sql::texto(r->valor(QStringLiteral("Texto"))));
    return TextoFolha(folha, texto, std::move(r));
}

// The object is not refreshed by a write: after an insert, a second grava would find the new row
// and throw, so the sheet must be read again with le first.
void TextoFolha::grava(QSqlDatabase& db, const QString& texto) const
{
    Transacao t(db);
    // The row read must still be the sheet's first one, as it was read; a
    // sheet read without a row must still have none.
    const std::optional<qint64> primeira = primeiraLinha(db, folha_);
    if (carregado_) {
        // An empty optional differs from any number, so a row deleted since the reading is refused
        // too.
        if (primeira != Sql::inteiro(carregado_->valor(QStringLiteral("Record"))))
            throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("folhatexto"));
        carregado_->confirma(db);
    } else if (primeira) {
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("folhatexto"));
    }

    if (texto.trimmed().isEmpty())
        Sql::executa(db, QStringLiteral("DELETE FROM folhatexto WHERE folha = ?"), {folha_});
    else if (carregado_)
        Sql::executa(db, QStringLiteral("UPDATE folhatexto SET texto = ? WHERE folha = ?"),
                     {paraGuardar(texto), folha_});
    else
        Sql::executa(db, QStringLiteral("INSERT INTO folhatexto (folha, texto) VALUES (?, ?)"),
                     {folha_, paraGuardar(texto)});
    t.commit();
}

QString TextoFolha::paraEditor(const QString& guardado)
{
    QString t = guardado;
    // The pair goes first: replacing a lone "\r" before it would turn one line end into two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString TextoFolha::paraGuardar(const QString& editado)
{
    // Normalised first, so that a "\r\n" already in the text does not become "\r\r\n".
    return paraEditor(editado).replace(u'\n', QStringLiteral("\r\n"));
}
