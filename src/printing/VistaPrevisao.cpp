/*
 * Shows the document's pages on a grey ground, as a grid fitted to the view or as one page at
 * actual size. grelha() works out the columns, rows, cell and scale; rectPagina() places a page
 * from them, and paintEvent() draws there the picture that imagemDe() keeps or makes. The scroll
 * bars and mostraRectangulo() use the same geometry, so they must change together with it. The
 * control's signals and every resize go through redesenha(), which drops the pictures kept.
 */
#include "printing/VistaPrevisao.h"

#include "printing/ControloImpressao.h"
#include "printing/RenderizadorPagina.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int Espaco = 12; // pixels around and between pages

} // namespace

VistaPrevisao::VistaPrevisao(ControloImpressao* vp, QWidget* pai)
    : QAbstractScrollArea(pai)
    , vp_(vp)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(vp, &ControloImpressao::zoomMudou, this, &VistaPrevisao::redesenha);
    connect(vp, &ControloImpressao::paginasVistaMudaram, this, &VistaPrevisao::redesenha);
    connect(vp, &ControloImpressao::documentoAlterado, this, &VistaPrevisao::redesenha);
}

// Must equal the columns times the rows grelha() gives for the same mode: 3 x 2 = 6 in mode 1, 2 x
// 1 = 2 in mode 2, otherwise 1.
int VistaPrevisao::paginasEmVista() const
{
    if (!vp_)
        return 1;
    switch (vp_->modoZoom()) {
    case 1: return 6;
    case 2: return 2;
    default: return 1;
    }
}

VistaPrevisao::Grelha VistaPrevisao::grelha() const
{
    Grelha g;
    if (!vp_ || vp_->documento().vazio())
        return g;
    const int modo = vp_->modoZoom();
    g.colunas = modo == 1 ? 3 : modo == 2 ? 2 : 1;
    g.linhas = modo == 1 ? 2 : 1;
    const int primeira = vp_->paginaVista();
    const int ultima = qMin(vp_->numeroPaginas(), primeira + paginasEmVista() - 1);
    // The cell takes the greatest width and the greatest height in view, so mixed papers fit: a
    // portrait and a landscape A4 give 297 x 297.
    for (int n = primeira; n <= ultima; ++n)
        g.papel = g.papel.expandedTo(vp_->documento().pagina(n).papel);
    if (g.papel.isEmpty())
        return g;
    if (modo == 4) {
        g.pixeisPorMm = logicalDpiX() / 25.4;
    } else {
        const QSize vista = viewport()->size();
        // The gaps come off before the division. One A4 page in a view of 1074 x 915 gives 1050 /
        // 210 = 5 across and 891 / 297 = 3 down; the smaller, 3, shows it whole.
        const double largura = (vista.width() - Espaco * (g.colunas + 1)) / (g.papel.width() * g.colunas);
        const double altura = (vista.height() - Espaco * (g.linhas + 1)) / (g.papel.height() * g.linhas);
        // A view smaller than its gaps gives a negative scale; the floor keeps it positive.
        g.pixeisPorMm = qMax(0.05, qMin(largura, altura));
    }
    return g;
}

void VistaPrevisao::acertaBarras()
{
    // Only actual size can be larger than the view.
    const Qt::ScrollBarPolicy barras = vp_ && vp_->modoZoom() == 4 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    // The policies go first, since hiding or showing a bar changes the viewport measured below.
    setHorizontalScrollBarPolicy(barras);
    setVerticalScrollBarPolicy(barras);
    const Grelha g = grelha();
    // Rounds each cell before multiplying, as rectPagina() does, so that the scroll range ends
    // where the last page does.
    const QSize conteudo(qRound(g.papel.width() * g.pixeisPorMm) * g.colunas + Espaco * (g.colunas + 1),
                         qRound(g.papel.height() * g.pixeisPorMm) * g.linhas + Espaco * (g.linhas + 1));
    const QSize vista = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, conteudo.width() - vista.width()));
    horizontalScrollBar()->setPageStep(vista.width());
    verticalScrollBar()->setRange(0, qMax(0, conteudo.height() - vista.height()));
    verticalScrollBar()->setPageStep(vista.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void VistaPrevisao::redesenha()
{
    cache_.clear();
    acertaBarras();
    viewport()->update();
}

// The reference points into the cache and may not outlive the next call, which can clear it;
// paintEvent() draws it at once.
const QImage& VistaPrevisao::imagemDe(int pagina, QSize tamanho)
{
    const quint64 revisao = vp_->documento().revisao();
    if (revisao != revisaoCache_) {
        cache_.clear();
        revisaoCache_ = revisao;
    }
    // Images are kept in device pixels: on a scaled screen they are larger
    // than the page's size on screen.
    const qreal razao = devicePixelRatioF();
    const QSize emPixels = tamanho * razao;
    auto it = cache_.find(pagina);
    if (it != cache_.end() && it->size() == emPixels && it->devicePixelRatio() == razao)
        return *it;
    // Checked before the insertion, so the cache holds 13 pictures at most, well over the 6 that a
    // view can need.
    if (cache_.size() > 12)
        cache_.clear();
    QImage img(emPixels, QImage::Format_RGB32);
    img.setDevicePixelRatio(razao);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // Drawn in screen units: the picture's own pixel ratio makes the painter fill all its
        // pixels.
        RenderizadorPagina::desenha(p, vp_->documento().pagina(pagina), QRectF(QPointF(0, 0), QSizeF(tamanho)));
    }
    ++desenhadas_;
    return *cache_.insert(pagina, img);
}

// Gives the place in the whole content, before scrolling; callers take the scroll offset off. In
// mode 1 with page 4 first, page 8 has i = 4: second column, second row.
QRect VistaPrevisao::rectPagina(int n, const Grelha& g) const
{
    const int i = n - vp_->paginaVista();
    const int larguraCelula = qRound(g.papel.width() * g.pixeisPorMm);
    const int alturaCelula = qRound(g.papel.height() * g.pixeisPorMm);
    // Pages narrower than the view are centred in it.
    const int larguraTotal = larguraCelula * g.colunas + Espaco * (g.colunas + 1);
    const int margemX = qMax(0, (viewport()->width() - larguraTotal) / 2);
    const QSizeF papel = vp_->documento().pagina(n).papel;
    const QSize tamanho(qRound(papel.width() * g.pixeisPorMm), qRound(papel.height() * g.pixeisPorMm));
    const QPoint canto(margemX + Espaco + (i % g.colunas) * (larguraCelula + Espaco),
                       Espaco + (i / g.colunas) * (alturaCelula + Espaco));
    return QRect(canto, tamanho);
}

void VistaPrevisao::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!vp_ || vp_->documento().vazio())
        return;
    const Grelha g = grelha();
    const int primeira = vp_->paginaVista();
    const int ultima = qMin(vp_->numeroPaginas(), primeira + paginasEmVista() - 1);
    const QPoint deslocamento(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (int n = primeira; n <= ultima; ++n) {
        // The bars' values move the page up and left; one wholly outside the view is skipped
        // before its picture is made.
        const QRect rect = rectPagina(n, g).translated(-deslocamento);
        if (!rect.intersects(viewport()->rect()) || rect.isEmpty())
            continue;
        // The shadow goes first, so the page leaves only 3 pixels of it showing at the right and
        // bottom.
        p.fillRect(rect.translated(3, 3), QColor(64, 64, 64));
        p.drawImage(rect.topLeft(), imagemDe(n, rect.size()));
    }
}

void VistaPrevisao::mostraRectangulo(int pagina, const QRectF& twips)
{
    if (!vp_ || pagina < vp_->paginaVista() || pagina > vp_->numeroPaginas() ||
        pagina >= vp_->paginaVista() + paginasEmVista())
        return;
    // A scroll bar holds its value within its range, so the range must be up to date before the
    // values are set.
    acertaBarras();
    const Grelha g = grelha();
    const QRect folha = rectPagina(pagina, g);
    const double k = g.pixeisPorMm / ControloImpressao::TwipsPorMm;
    const QRect alvo = QRectF(folha.left() + twips.left() * k, folha.top() + twips.top() * k, twips.width() * k,
                              twips.height() * k)
                           .toAlignedRect();
    // The rectangle's start wins over its end when both do not fit.
    auto acerta = [](QScrollBar* barra, int inicio, int fim, int vista) {
        // With a view of 600 at 0, a rectangle from 700 to 1500 moves the bar to 900, then back to
        // 700.
        if (fim > barra->value() + vista)
            barra->setValue(fim - vista);
        if (inicio < barra->value())
            barra->setValue(inicio);
    };
    // QRect's right() and bottom() are the last pixel inside, hence the 1 added for the end.
    acerta(horizontalScrollBar(), alvo.left(), alvo.right() + 1, viewport()->width());
    acerta(verticalScrollBar(), alvo.top(), alvo.bottom() + 1, viewport()->height());
}

void VistaPrevisao::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The fitted scale depends on the view's size, so the pictures kept no longer match.
    redesenha();
}

void VistaPrevisao::wheelEvent(QWheelEvent* e)
{
    // At actual size the wheel scrolls within the page; in the other modes each event turns one
    // page, however far the wheel moved.
    if (vp_ && vp_->modoZoom() != 4 && e->angleDelta().y() != 0) {
        vp_->setPaginaVista(vp_->paginaVista() + (e->angleDelta().y() < 0 ? 1 : -1));
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void VistaPrevisao::keyPressEvent(QKeyEvent* e)
{
    // Unlike the wheel, these keys turn the page in every mode, actual size included; with a
    // modifier held they go to the base class.
    if (vp_ && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) && e->modifiers() == Qt::NoModifier) {
        vp_->setPaginaVista(vp_->paginaVista() + (e->key() == Qt::Key_PageDown ? 1 : -1));
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}
