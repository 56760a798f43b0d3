#pragma once

#include "printing/DocumentoImpressao.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// The one renderer: draws recorded pages on any painter, so that the preview,
// the printer, PDF files and images show the same thing.
namespace RenderizadorPagina {

// Draws the page with its paper mapped onto the rectangle `alvo`, in the
// painter's current coordinates (white paper is the caller's business).
void desenha(QPainter& painter, const PaginaImpressa& pagina, const QRectF& alvo);

// The page as a picture at the given resolution, on white paper.
QImage imagem(const PaginaImpressa& pagina, double dpi);

// Draws pages de..ate (from 1) on a paged device (QPrinter, QPdfWriter), each
// on a sheet of its own paper, with no device margins. False when the device
// could not be painted on.
bool desenhaPaginas(const DocumentoImpressao& doc, QPagedPaintDevice& dispositivo, int de, int ate);

// Writes the whole document to a PDF file. False (and a reason in `erro`)
// when the file cannot be written.
bool exportaPdf(const DocumentoImpressao& doc, const QString& caminho, QString* erro = nullptr);

} // namespace RenderizadorPagina
