#include "printing/RenderizadorPagina.h"

#include "core/ErroFicheiro.h"
#include "core/MainMod.h"

#include "printing/FonteImpressao.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <system_error>

namespace {

constexpr double TwipsPorMm = 56.7;

// Fonts are built in twips; items of one page mostly share one font, so the
// last one is kept.
class Fontes {
public:
    const QFont& de(const FonteTexto& f)
    {
        mudou_ = !valida_ || !(f == ultima_);
        if (mudou_) {
            ultima_ = f;
            qfont_ = FonteImpressao::qfont(f);
            valida_ = true;
        }
        return qfont_;
    }
    // Whether the last de() gave another font than the one before it.
    bool mudou() const { return mudou_; }

private:
    FonteTexto ultima_;
    QFont qfont_;
    bool valida_ = false;
    bool mudou_ = false;
};

// The painter's state for the texts of one page: fonts are built in twips,
// and the texts drawn in one frame of twips for the whole page, each in its
// box scaled to twips. Set straight on the painter, not saved and restored
// around every text, and the frame set once for a run of texts: a PDF
// writes the painter's whole state again at every change of frame, and a
// long listing's thousands of texts would spend more on that than on the
// text.
class EstadoTextos {
public:
    explicit EstadoTextos(QPainter& p)
        : p_(p)
        , pagina_(p.transform())
        , emTwips_(QTransform::fromScale(1 / TwipsPorMm, 1 / TwipsPorMm) * pagina_)
    {
    }

    void desenha(const TextoItem& t)
    {
        if (t.fundo.style() != Qt::NoBrush) {
            repoe();
            p_.fillRect(t.caixa, t.fundo);
        }
        if (!emTexto_) {
            p_.setTransform(emTwips_);
            emTexto_ = true;
        }
        const QFont& f = fontes_.de(t.fonte);
        if (!comFonte_ || fontes_.mudou()) {
            p_.setFont(f);
            comFonte_ = true;
        }
        if (!comCor_ || t.cor != cor_) {
            p_.setPen(t.cor);
            cor_ = t.cor;
            comCor_ = true;
        }
        const QRectF caixa(t.caixa.topLeft() * TwipsPorMm, t.caixa.size() * TwipsPorMm);
        const int alinhamento = int(t.alinhamento) | Qt::TextDontClip;
        const double escala = t.escalaHorizontal;
        if (escala <= 0 || escala == 1) {
            p_.drawText(caixa, alinhamento, t.texto);
            return;
        }
        // Laid out in a box as much wider as it is narrowed, then narrowed
        // about the box's left edge: the alignment keeps its edge.
        p_.setTransform(QTransform(escala, 0, 0, 1, caixa.left() * (1 - escala), 0) * emTwips_);
        p_.drawText(QRectF(caixa.left(), caixa.top(), caixa.width() / escala, caixa.height()), alinhamento,
                    t.texto);
        p_.setTransform(emTwips_);
    }

    // Back to the page's frame, for an item that is not a text (which sets
    // its own pen).
    void repoe()
    {
        if (emTexto_)
            p_.setTransform(pagina_);
        emTexto_ = false;
        comCor_ = false;
    }

private:
    QPainter& p_;
    const QTransform pagina_;
    const QTransform emTwips_;
    Fontes fontes_;
    QColor cor_;
    bool comFonte_ = false;
    bool comCor_ = false;
    bool emTexto_ = false;
};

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
    EstadoTextos textos(p);
    for (const ItemPagina& item : pagina.itens) {
        std::visit(
            [&](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, TextoItem>) {
                    textos.desenha(i);
                } else {
                    textos.repoe();
                    if constexpr (std::is_same_v<T, LinhaItem>) {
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
    // Written beside the target under a scratch name and put in its place
    // once whole: a failed export leaves an earlier file as it was. The
    // scratch file is a plain buffered file, and the rename replaces the
    // target in one step.
    const QFileInfo alvo(caminho);
    QTemporaryFile rascunho(alvo.absoluteDir().filePath(alvo.fileName() + QStringLiteral(".XXXXXX")));
    if (!rascunho.open()) {
        if (erro)
            *erro = textoErroFicheiro(QFileDevice::OpenError, caminho, true);
        return false;
    }
    bool desenhado = false;
    {
        QPdfWriter pdf(&rascunho);
        pdf.setTitle(doc.nome);
        pdf.setCreator(NomePrograma);
        desenhado = desenhaPaginas(doc, pdf, 1, doc.numeroPaginas());
    }
    const bool escrito = rascunho.flush() && rascunho.error() == QFileDevice::NoError;
    rascunho.close();
    if (!desenhado || !escrito) {
        if (erro)
            *erro = desenhado ? textoErroFicheiro(QFileDevice::WriteError, caminho, true)
                              : QStringLiteral("Não foi possível escrever o ficheiro PDF.");
        return false;
    }
    // The permissions of the file it replaces, or those of a new document.
    rascunho.setPermissions(alvo.exists() ? alvo.permissions()
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code falha;
    std::filesystem::rename(QFile::encodeName(rascunho.fileName()).toStdString(),
                            QFile::encodeName(alvo.absoluteFilePath()).toStdString(), falha);
    if (falha) {
        if (erro)
            *erro = textoErroFicheiro(QFileDevice::RenameError, caminho, true);
        return false;
    }
    rascunho.setAutoRemove(false);
    return true;
}

} // namespace RenderizadorPagina
