#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class RegistoCarregado;
struct ValoresSessao;

// The deletion of a document from the supplier documents window: any movfor
// row but one processed or one that a payment-sheet line holds. Only the row
// goes; nothing else is changed with it.
namespace EliminacaoDocumento {

// Why the row (by its record) cannot be deleted, as the user is told, or
// nullopt when it can: processed, in a sheet line (found by supplier, type
// and number), or no longer there. Throws ErroBD when it cannot be read.
std::optional<QString> impedimento(QSqlDatabase& db, qint64 record);

// In one transaction: impedimento() again on the row as it is stored now,
// then the row, only while it is as the list showed it (RegistoCarregado::
// listado, keyed by record; else ErroBD::FicheiroBloqueado), and the audit
// row "Eliminar Doc Fornecedor :" + type + two blanks + number. Returns the
// refusal, or nullopt once both are done. A failure throws ErroBD and leaves
// the row, with no audit row.
std::optional<QString> elimina(QSqlDatabase& db, const RegistoCarregado& listado, const ValoresSessao& sessao);

} // namespace EliminacaoDocumento
