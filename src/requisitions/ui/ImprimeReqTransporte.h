#pragma once

#include <QString>

class cPrinter;
class WVSPrint;
struct ReqTransImpressa;

// Prints the transport requisition of that number (compared as given) on
// its one-page form "TRANSPORTE DE PESSOAL", after asking whether with its
// amount ("Com Valores") or without: destination 1 to the preview, any other
// to the printer. Reads through a connection of its own. Returns the preview
// shown, null when none was (not found, cancelled, printed, or failed: the
// user has been told why).
WVSPrint* ImprimeReqTransporte(int destino, const QString& numero);

// Lays the form out on a started job, from the rows read before.
void DesenhaReqTransporte(cPrinter& prt, const ReqTransImpressa& r, bool comValores);
