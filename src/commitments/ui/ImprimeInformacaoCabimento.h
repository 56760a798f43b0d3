#pragma once

#include "commitments/InformacaoCabimento.h"
#include "core/Montante.h"

#include <QSqlDatabase>
#include <QString>

class cPrinter;
class WVSPrint;

// "INFORMAÇÃO DE CABIMENTO", the budget availability note of a commitment:
// one A4 page shown in a preview of its own, beside the program's windows
// (several notes may be open at once). Reads on the connection of the window
// that asks for it (none opened at each note) and writes nothing. When a
// figure cannot be computed the error is shown and no note is made. Returns
// the preview, or null when there is none.
WVSPrint* ImprimeInformacaoCabimento(QSqlDatabase& db, const QString& rubrica, const QString& iniciativa,
                                     const QString& numeroInformacao, const QString& data, Montante valor);

// The note laid out on a job already started (A4, margins as a job opens).
void DesenhaInformacaoCabimento(cPrinter& prt, const InformacaoCabimento::Conteudo& c);
