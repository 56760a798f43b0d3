/*
 * Draws a recorded print document on a bare QPdfWriter and holds the result against the program's
 * own export, word by word. The checking side writes both PDFs to a temporary directory, has
 * pdftotext turn each into one sorted word list a page, and aborts the process on a difference.
 * The drawing side works in millimetres scaled to device dots and carries font and pen from item
 * to item, so its calls depend on the order of the items.
 */
#include "ParPdf.h"

#include "printing/FonteImpressao.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// ExactMatch keeps a paper close to a standard size from being snapped to it, and the empty
// margins put 0 mm at the sheet's corner.
QPageLayout folha(QSizeF papel)
{
    return QPageLayout(QPageSize(papel, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

// The words of each page of a PDF file, as pdftotext reads them, in sorted
// order: its reading order of texts on one line can turn on a fraction of a
// point.
std::vector<QStringList> palavras(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // No time limit; a pdftotext that could not start also ends here, since the wait then returns
    // false.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "pdftotext falhou em %s\n", qPrintable(pdf));
        std::abort();
    }
    // "a\fb\f" splits into "a", "b" and "", and the last is dropped. Only one is dropped, so a
    // blank final page still counts.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
    // Every page ends in a form feed: what follows the last is no page.
    if (!paginas.isEmpty() && paginas.constLast().trimmed().isEmpty())
        paginas.removeLast();
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    std::vector<QStringList> r;
    for (const QString& pagina : paginas)
    {
        // A blank page gives an empty list, still pushed, so index n stays page n + 1.
        QStringList ps = pagina.split(espacos, Qt::SkipEmptyParts);
        ps.sort();
        r.push_back(std::move(ps));
    }
    return r;
}

int itens(const DocumentoImpressao& doc)
{
    int n = 0;
    for (int p = 1; p <= doc.numeroPaginas(); ++p)
        n += int(doc.pagina(p).itens.size());
    return n;
}

} // namespace

namespace ParPdf {

void desenha(const DocumentoImpressao& doc, const QString& caminho)
{
    // Returns before the writer exists, and page 1 is read just below.
    if (doc.vazio())
        return;
    QPdfWriter escritor(caminho);
    QSizeF papel = doc.pagina(1).papel;
    escritor.setPageLayout(folha(papel));
    // Declared after the writer, so destroyed before it: the PDF is complete only once this
    // function returns.
    QPainter p(&escritor);
    // Dots per millimetre: at 1200 dpi, 10 mm come to about 472 dots.
    const double escala = escritor.logicalDpiX() / 25.4;
    const auto ponto = [escala](QPointF q) { return q * escala; };
    const auto caixa = [escala](const QRectF& r) { return QRectF(r.topLeft() * escala, r.size() * escala); };
    const auto caneta = [escala](QPen c) {
        c.setWidthF(c.widthF() * escala);
        return c;
    };
    QFont fonte;
    FonteTexto ultima;
    QColor cor = Qt::black;
    // Makes the first text set its font even if that equals a default FonteTexto.
    bool comFonte = false;
    for (int n = 1; n <= doc.numeroPaginas(); ++n) {
        const PaginaImpressa& pagina = doc.pagina(n);
        if (n > 1) {
            // A new layout holds from the next page on, so it must be set before newPage().
            if (pagina.papel != papel) {
                papel = pagina.papel;
                escritor.setPageLayout(folha(papel));
            }
            escritor.newPage();
        }
        // Whether the painter's pen is still the text colour. After red text and a line, the next
        // red text equals `cor`, yet the pen is the line's and must be set again.
        bool penTexto = false;
        for (const ItemPagina& item : pagina.itens) {
            if (const auto* t = std::get_if<TextoItem>(&item)) {
                // The background goes first, or it would cover the text.
                if (t->fundo.style() != Qt::NoBrush)
                    p.fillRect(caixa(t->caixa), t->fundo);
                if (!comFonte || !(t->fonte == ultima)) {
                    ultima = t->fonte;
                    fonte = FonteImpressao::qfont(t->fonte);
                    // The recorded size is for twips; the device's units are dots.
                    fonte.setPointSizeF(t->fonte.tamanho);
                    p.setFont(fonte);
                    comFonte = true;
                }
                if (!penTexto || t->cor != cor) {
                    cor = t->cor;
                    p.setPen(cor);
                    penTexto = true;
                }
                p.drawText(caixa(t->caixa), int(t->alinhamento) | Qt::TextDontClip, t->texto);
                continue;
            }
            penTexto = false;
            if (const auto* l = std::get_if<LinhaItem>(&item)) {
                p.setPen(caneta(l->caneta));
                p.drawLine(ponto(l->linha.p1()), ponto(l->linha.p2()));
            } else if (const auto* r = std::get_if<RectanguloItem>(&item)) {
                p.setPen(caneta(r->caneta));
                p.setBrush(r->pincel);
                if (r->raioX > 0 && r->raioY > 0)
                    p.drawRoundedRect(caixa(r->rect), r->raioX * escala, r->raioY * escala);
                else
                    p.drawRect(caixa(r->rect));
            } else if (const auto* e = std::get_if<ElipseItem>(&item)) {
                p.setPen(caneta(e->caneta));
                p.setBrush(e->pincel);
                p.drawEllipse(caixa(e->rect));
            } else if (const auto* i = std::get_if<ImagemItem>(&item)) {
                p.drawImage(caixa(i->rect), i->imagem);
            }
        }
    }
}

void confere(const char* nome, const DocumentoImpressao& doc)
{
    // The benchmark library may call a benchmark function several times while settling its
    // iterations. A document of the same name, page count and item count passes as already
    // checked.
    static std::set<std::string> feitos;
    const std::string chave =
        std::string(nome) + '/' + std::to_string(doc.numeroPaginas()) + '/' + std::to_string(itens(doc));
    if (!feitos.insert(chave).second)
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        std::fprintf(stderr, "%s: pdftotext não está instalado (scripts/setup.sh instala-o)\n", nome);
        std::abort();
    }
    // Removed on return; abort() runs no destructors, so after a difference both PDFs stay on
    // disk.
    QTemporaryDir dir;
    const QString dePrograma = dir.filePath(QStringLiteral("programa.pdf"));
    const QString deSimples = dir.filePath(QStringLiteral("simples.pdf"));
    QString erro;
    if (!RenderizadorPagina::exportaPdf(doc, dePrograma, &erro)) {
        std::fprintf(stderr, "%s: a exportação falhou: %s\n", nome, qPrintable(erro));
        std::abort();
    }
    desenha(doc, deSimples);
    const std::vector<QStringList> programa = palavras(dePrograma);
    const std::vector<QStringList> simples = palavras(deSimples);
    // Equal page counts let the loop below index both lists with one n.
    if (programa.size() != std::size_t(doc.numeroPaginas()) || simples.size() != programa.size()) {
        std::fprintf(stderr, "%s: %d pages recorded, %zu in the program's PDF, %zu in the bare one\n", nome,
                     doc.numeroPaginas(), programa.size(), simples.size());
        std::abort();
    }
    for (std::size_t n = 0; n < programa.size(); ++n) {
        if (programa[n] == simples[n])
            continue;
        std::fprintf(stderr, "%s: page %zu differs: %lld words in the program's PDF, %lld in the bare one\n", nome,
                     n + 1, static_cast<long long>(programa[n].size()), static_cast<long long>(simples[n].size()));
        // Finds the first difference in sorted order, not in page order, counting words from 0.
        // Where one list merely continues the other, only the counts above tell them apart.
        for (qsizetype i = 0; i < programa[n].size() && i < simples[n].size(); ++i)
            if (programa[n][i] != simples[n][i]) {
                std::fprintf(stderr, "  word %lld: \"%s\" against \"%s\"\n", static_cast<long long>(i),
                             qPrintable(programa[n][i]), qPrintable(simples[n][i]));
                break;
            }
        std::abort();
    }
}

} // namespace ParPdf
