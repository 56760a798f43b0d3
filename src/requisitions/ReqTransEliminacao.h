#pragma once

#include <QSqlDatabase>
#include <QString>

// The deletion of a transport requisition with its commitment.
namespace ReqTransEliminacao {

// The requisition as the list showed it.
struct Listada {
    qint64 record = 0;
    QString numero;
    QString c;
    QString data;
};

// In one transaction, and only while the requisition is stored as listed
// (ErroBD::FicheiroBloqueado otherwise, nothing deleted): refused, with the
// message naming the invoice and sheet of its first link, while a link names
// its number, whether or not its commitment row is left; otherwise deletes
// the requisition and every commitment row of its number, whatever their
// amount. Returns the refusal, empty once deleted. Throws ErroBD.
QString elimina(QSqlDatabase& db, const Listada& listada);

} // namespace ReqTransEliminacao
