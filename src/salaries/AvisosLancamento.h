#pragma once

#include "sheets/FolhaEncontrada.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// Posting notices: the number and date of the notice that the payment of a
// processed sheet was posted, stamped on the sheet's lines and on its
// movements; a movement with a notice counts as paid. A sheet is of kind "F"
// (supplier sheet: lines by numfolha, movements of natureza "F") or "O"
// (salary sheet: lines by numord, movements of natureza "O").
namespace AvisosLancamento {

constexpr int TamanhoNumero = 5;

// The processed sheets of the kind with at least one line dated from
// `dataIni` to `dataFim` ("yyyy-mm-dd", both included; either empty or not a
// date lets every line through), in number order, each with the signed total
// of all its lines and its first line's notice. A sheet whose first line is
// open is left out. Throws ErroBD when the lines cannot be read.
std::vector<FolhaEncontrada> folhas(QSqlDatabase& db, const QString& natureza, const QString& dataIni,
                                    const QString& dataFim);

// A sheet's notice as the list showed it (its first line's, FolhaEncontrada):
// number and date as stored, Null read as "".
struct AvisoListado {
    QString avnum;
    QString avdat;
};

// Writes `avnum` and `avdat` ("yyyy-mm-dd", or "") on every line of the
// sheet `numero` of the kind and on the movements of that kind whose
// folhanum is `numero`, in one transaction: both or neither. An empty
// `avnum` takes the notice away. Writes only while the sheet's first line of
// the kind still holds the notice `listado` the user saw, read again inside
// that transaction: a notice written meanwhile at another station, or a
// sheet gone, throws ErroBD::FicheiroBloqueado with nothing written. Throws
// ErroBD with nothing written when a value is refused (no kind, no number, a
// notice number longer than TamanhoNumero, a date that is no day) or the
// database fails.
void actualiza(QSqlDatabase& db, const QString& natureza, const QString& numero, const QString& avnum,
               const QString& avdat, const AvisoListado& listado);

} // namespace AvisosLancamento
