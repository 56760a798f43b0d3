#include "printing/RenderizadorPagina.h"

#include "core/ErroFicheiro.h"
#include "core/MainMod.h"

#include "printing/FonteImpressao.h"

#include <QSaveFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double TwipsPorMm = 56.7;

// Fonts are built in twips; items of one page mostly share one font, so the
// last one is kept.
class Fontes {
public:
    const QFont& de(const FonteTexto& f)
    {
        if (!valida_ || !(f == ultima_)) {
            ultima_ = f;
            qfont_ = FonteImpressao::qfont(f);
            valida_ = true;
        }
        return qfont_;
    }

private:
    FonteTexto ultima_;
    QFont qfont_;
    bool valida_ = false;
};

void desenhaTexto(QPainter& p, const TextoItem& t, Fontes& fontes)
{
    if (t.fundo.style() != Qt::NoBrush)
        p.fillRect(t.caixa, t.fundo);
    p.save();
    p.translate(t.caixa.topLeft());
    p.scale(1 / TwipsPorMm, 1 / TwipsPorMm);
    p.setFont(fontes.de(t.fonte));
    p.setPen(t.cor);
    const QRectF caixa(0, 0, t.caixa.width() * TwipsPorMm, t.caixa.height() * TwipsPorMm);
    p.drawText(caixa, int(t.alinhamento) | Qt::TextDontClip, t.texto);
    p.restore();
}

QPageLayout disposicao(QSizeF papel)
{
    const bool deitada = papel.width() > papel.height();
    const QSizeF vertical = deitada ? papel.transposed() : papel;
    QPageLayout layout(QPageSize(vertical, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       deitada ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    // The layout places everything from the paper's corner; a printer's
    // unprintable edge must not move it.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

namespace RenderizadorPagina {

void desenha(QPainter& p, const PaginaImpressa& pagina, const QRectF& alvo)
{
    if (pagina.papel.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(alvo.topLeft());
    p.scale(alvo.width() / pagina.papel.width(), alvo.height() / pagina.papel.height());
    Fontes fontes;
    for (const ItemPagina& item : pagina.itens) {
        std::visit(
            [&](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, TextoItem>) {
                    desenhaTexto(p, i, fontes);
                } else if constexpr (std::is_same_v<T, LinhaItem>) {
                    p.setPen(i.caneta);
                    p.drawLine(i.linha);
                } else if constexpr (std::is_same_v<T, RectanguloItem>) {
                    p.setPen(i.caneta);
                    p.setBrush(i.pincel);
                    if (i.raioX > 0 && i.raioY > 0)
                        p.drawRoundedRect(i.rect, i.raioX, i.raioY);
                    else
                        p.drawRect(i.rect);
                } else if constexpr (std::is_same_v<T, ElipseItem>) {
                    p.setPen(i.caneta);
                    p.setBrush(i.pincel);
                    p.drawEllipse(i.rect);
                } else {
                    p.drawImage(i.rect, i.imagem);
                }
            },
            item);
    }
    p.restore();
}

QImage imagem(const PaginaImpressa& pagina, double dpi)
{
    const QSize tamanho(qMax(1, qRound(pagina.papel.width() / 25.4 * dpi)),
                        qMax(1, qRound(pagina.papel.height() / 25.4 * dpi)));
    QImage img(tamanho, QImage::Format_RGB32);
    const int pontosPorMetro = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(pontosPorMetro);
    img.setDotsPerMeterY(pontosPorMetro);
    img.fill(Qt::white);
    QPainter p(&img);
    desenha(p, pagina, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return img;
}

bool desenhaPaginas(const DocumentoImpressao& doc, QPagedPaintDevice& dispositivo, int de, int ate)
{
    de = qMax(1, de);
    ate = qMin(ate, doc.numeroPaginas());
    if (de > ate)
        return false;
    dispositivo.setPageLayout(disposicao(doc.pagina(de).papel));
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    for (int n = de; n <= ate; ++n) {
        const PaginaImpressa& pagina = doc.pagina(n);
        if (n > de) {
            dispositivo.setPageLayout(disposicao(pagina.papel));
            if (!dispositivo.newPage())
                return false;
        }
        // Without margins the device's full page starts at the paper's corner.
        const QRect folha = dispositivo.pageLayout().fullRectPixels(dispositivo.logicalDpiX());
        desenha(p, pagina, QRectF(QPointF(0, 0), QSizeF(folha.size())));
    }
    return p.end();
}

bool exportaPdf(const DocumentoImpressao& doc, const QString& caminho, QString* erro)
{
    if (doc.vazio()) {
        if (erro)
            *erro = QStringLiteral("O documento não tem páginas.");
        return false;
    }
    // Written beside the target and put in its place once whole: a failed
    // export leaves an earlier file as it was.
    QSaveFile ficheiro(caminho);
    ficheiro.setDirectWriteFallback(true);
    if (!ficheiro.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = textoErroFicheiro(ficheiro.error(), caminho, true);
        return false;
    }
    bool desenhado = false;
    {
        QPdfWriter pdf(&ficheiro);
        pdf.setTitle(doc.nome);
        pdf.setCreator(NomePrograma);
        desenhado = desenhaPaginas(doc, pdf, 1, doc.numeroPaginas());
    }
    if (!desenhado) {
        ficheiro.cancelWriting();
        if (erro)
            *erro = QStringLiteral("Não foi possível escrever o ficheiro PDF.");
        return false;
    }
    if (!ficheiro.commit()) {
        if (erro)
            *erro = textoErroFicheiro(ficheiro.error(), caminho, true);
        return false;
    }
    return true;
}

} // namespace RenderizadorPagina
