#pragma once

#include "core/DescricaoTabela.h"
#include "core/FiltroTabela.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

// The supplier file: its table as the maintenance window keeps it, the code
// of a new supplier, the checks before a save and the searches. A supplier
// named by a document or a commitment (movfor) or by a requisition (movreq)
// is in use and cannot be deleted.
namespace Fornecedores {

DescricaoTabela descricao();

// The code as its field shows it once left: digits become the number they
// make in eight digits ("5" gives "00000005"); an empty text stays empty and
// any other text stays as typed.
QString preencheCodigo(const QString& codigo);

// A code a supplier may be created with: eight digits, not all of them zero.
bool codigoValido(const QString& codigo);

// The code offered to a new supplier: one more than the highest code made of
// digits only, in eight digits ("00000001" for the first); "" when the eight
// digits are used up. Throws ErroBD.
QString proximoCodigo(QSqlDatabase& db);

// Whether a supplier has the code (trimmed, letter case aside). Throws ErroBD.
bool existe(QSqlDatabase& db, const QString& codigo);

// The description of a postal code in tabpostal; "" when it has none.
// Throws ErroBD.
QString descricaoPostal(QSqlDatabase& db, const QString& codigo);

// What refuses a save: the message and the column of the field to correct.
struct Recusa {
    QString mensagem;
    QString coluna;
};

// The checks of a save, in their order, over the values by column name: the
// first that fails. The code is checked only for a new supplier, the stored
// one never changing.
std::optional<Recusa> verificaRegisto(const QVariantMap& valores, bool novo);

// Suppliers whose name, and whose tax number, hold the texts given (blanks
// around them aside, letter case and accents of any letter aside; a blank
// text asks nothing), in name order.
FiltroTabela pesquisa(const QString& nome, const QString& contribuinte);

} // namespace Fornecedores
