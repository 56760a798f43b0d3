#pragma once

class DocumentoImpressao;
class QWidget;

// Printing a recorded document on paper. Both say why to the user when the
// document does not reach the printer, and answer false.
namespace ImpressaoPapel {

// On the default printer, every page, without a dialog.
bool imprimeSemDialogo(const DocumentoImpressao& doc, QWidget* pai = nullptr);

// Through the printer dialog: the user picks printer, pages and copies. False
// also when the user cancels the dialog.
bool imprimeComDialogo(const DocumentoImpressao& doc, QWidget* pai = nullptr);

} // namespace ImpressaoPapel
