#pragma once

#include <QString>

// The reduced copy of a year database that another system integrates:
// "Export." + the entity code of the configuration record, written beside the
// year's file, or in the data folder of this machine for a year on a server
// (built then from the server's rows read in one snapshot, into a file of
// the same layout). It holds every table but the reference, supplier, receipt,
// requisition, spreadsheet, audit and user tables, with all their rows, and
// never the mail password.
namespace ExportacaoIntegracao {

// Writes the export file, readable by its owner only, under a scratch name
// and gives it its name when complete, replacing an earlier one of the same
// entity in one step; returns its path. Throws ErroBD on a database failure,
// and with the user's message when the configuration record or its entity
// code is missing or unusable. Nothing is left behind on failure.
// `pastaDados` serves a year on a server only.
QString exporta(const QString& caminhoBase, const QString& pastaDados = {});

} // namespace ExportacaoIntegracao
