#pragma once

#include <QString>

class DocumentoImpressao;
class QWidget;

// Printing a recorded document on paper. Both say why to the user when the
// document does not reach the printer, and answer false.
namespace ImpressaoPapel {

// On the default printer, every page, without a dialog. With no printer
// installed the user is told so, then `semImpressora`: what became of the
// document and what can be done with it (none: that it can be seen on the
// screen or exported to PDF, as a destination question offers).
bool imprimeSemDialogo(const DocumentoImpressao& doc, QWidget* pai = nullptr, const QString& semImpressora = {});

// Through the printer dialog: the user picks printer, pages and copies. False
// also when the user cancels the dialog.
bool imprimeComDialogo(const DocumentoImpressao& doc, QWidget* pai = nullptr);

} // namespace ImpressaoPapel
