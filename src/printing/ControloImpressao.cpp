/*
 * Builds a printable document in memory, page by page, from positions given in twips. Drawing
 * calls turn them into millimetre items, copy the font, colours, pen or brush in force, and hand
 * the item to acrescenta, which puts it on the page being drawn. iniciaDocumento must come first,
 * novaPagina moves on and terminaDocumento closes; after that only an overlay opened with
 * abreSobreposicao can still add items. Signals mark the start and end of pages so that their
 * slots can draw too. The object also keeps the viewer's page and zoom, and the last search hit.
 */
#include "printing/ControloImpressao.h"

#include "printing/FonteImpressao.h"
#include "printing/ProcuraTexto.h"

#include <QPageSize>
#include <QRegularExpression>

#include <utility>

namespace {

QSizeF tamanhoPadrao(QPageSize::PageSizeId id)
{
    return QPageSize(id).size(QPageSize::Millimeter) * ControloImpressao::TwipsPorMm;
}

// The code is a cell of a three by three grid: the remainder by 3 picks the column and the
// quotient the row. Code 7 gives 7 % 3 = 1, centred, and 7 / 3 = 2, bottom. Anything outside 0 to
// 8 becomes 0, top left, which also keeps both table indexes in range.
Qt::Alignment alinhamentoQt(int codigo)
{
    if (codigo < 0 || codigo > 8)
        codigo = 0;
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[codigo % 3] | vertical[codigo / 3];
}

// Corners may come in any order: normalized swaps them where the width or height would be
// negative.
QRectF emMm(double x1, double y1, double x2, double y2)
{
    constexpr double k = ControloImpressao::TwipsPorMm;
    return QRectF(QPointF(x1 / k, y1 / k), QPointF(x2 / k, y2 / k)).normalized();
}

} // namespace

ControloImpressao::ControloImpressao(QObject* pai)
    : QObject(pai)
    , vertical_(tamanhoPadrao(QPageSize::A4))
{
}

// --- Document -----------------------------------------------------------

void ControloImpressao::iniciaDocumento()
{
    // The name is saved and put back around limpa, so one set before the start stays with the new
    // document.
    const QString nome = doc_.nome;
    doc_.limpa();
    doc_.nome = nome;
    aberto_ = true;
    iniciado_ = true;
    sobreposicaoDe_ = 0;
    paginaVista_ = 1;
    // Pages count from 1, so 0 matches no starting page and the next procura begins afresh.
    paginaEncontrado_ = 0;
    doc_.acrescentaPagina(papelMm());
    paginaDesenho_ = 1;
    xActual = margemEsquerda;
    yActual = margemSuperior + margemCabecalho;
    // Raised last, when the page exists and the cursor stands below the header margin, so a slot
    // can draw straight away.
    emit inicioPagina();
}

void ControloImpressao::terminaDocumento()
{
    if (!aberto_)
        return;
    // Raised while aberto_ is still true: what a slot draws here lands on the last page, whereas
    // acrescenta would drop it one line later.
    emit fimPagina();
    aberto_ = false;
    emit fimDocumento();
    emit paginasVistaMudaram();
}

void ControloImpressao::novaPagina()
{
    if (!aberto_)
        return;
    // Goes out before the new page is added, so a slot drawing a footer still writes on the page
    // being left.
    emit fimPagina();
    doc_.acrescentaPagina(papelMm());
    paginaDesenho_ = doc_.numeroPaginas();
    xActual = margemEsquerda;
    yActual = margemSuperior + margemCabecalho;
    emit inicioPagina();
}

// Drops the pages and any open overlay without raising fimPagina or fimDocumento. Unlike
// iniciaDocumento, it does not put the name back.
void ControloImpressao::descartaDocumento()
{
    doc_.limpa();
    aberto_ = false;
    iniciado_ = false;
    paginaDesenho_ = 0;
    sobreposicaoDe_ = 0;
    paginaVista_ = 1;
    paginaEncontrado_ = 0;
    emit paginasVistaMudaram();
}

// --- Page set-up ----------------------------------------------------------

void ControloImpressao::setOrientacao(int o) { orientacao_ = o == 1 ? 1 : 0; }

bool ControloImpressao::setTamanhoPapel(int codigo)
{
    switch (codigo) {
    case PapelA4: vertical_ = tamanhoPadrao(QPageSize::A4); break;
    case PapelA3: vertical_ = tamanhoPadrao(QPageSize::A3); break;
    // Keeps the measures already in vertical_, so the paper stays as it was until a width or
    // height is set.
    case PapelProprio: break;
    default: return false;
    }
    tamanhoPapel_ = codigo;
    return true;
}

double ControloImpressao::larguraPapel() const
{
    // vertical_ holds the upright size and is never turned itself; landscape only swaps the sides
    // on reading. A4, 210 by 297 mm, is therefore 297 mm wide when orientacao_ is 1.
    return orientacao_ == 1 ? vertical_.height() : vertical_.width();
}

double ControloImpressao::alturaPapel() const
{
    return orientacao_ == 1 ? vertical_.width() : vertical_.height();
}

void ControloImpressao::setLarguraPapel(double tw)
{
    // Setting a side makes the paper a custom one. The value goes to the side that larguraPapel
    // reads under the present orientation, so the orientation should be set before the measures.
    tamanhoPapel_ = PapelProprio;
    (orientacao_ == 1 ? vertical_.rheight() : vertical_.rwidth()) = tw;
}

void ControloImpressao::setAlturaPapel(double tw)
{
    tamanhoPapel_ = PapelProprio;
    (orientacao_ == 1 ? vertical_.rwidth() : vertical_.rheight()) = tw;
}

QSizeF ControloImpressao::papelMm() const
{
    return QSizeF(larguraPapel(), alturaPapel()) / TwipsPorMm;
}

// --- Text -------------------------------------------------------------------

void ControloImpressao::setFonte(const FonteTexto& f)
{
    if (f == fonte_)
        return;
    fonte_ = f;
    // Only the shortcut is dropped; metricas() looks the new font up among those already measured,
    // so switching back and forth between fonts keeps their widths.
    metricas_ = nullptr;
}

ControloImpressao::Metricas& ControloImpressao::metricas() const
{
    if (metricas_)
        return *metricas_;
    for (const auto& m : metricasFontes_)
        if (m->fonte == fonte_)
            return *(metricas_ = m.get());
    // Each entry is allocated on its own, so metricas_ and the references handed out stay valid
    // when the list grows.
    metricasFontes_.push_back(
        std::make_unique<Metricas>(Metricas{fonte_, QFontMetricsF(FonteImpressao::qfont(fonte_)), {}}));
    return *(metricas_ = metricasFontes_.back().get());
}

double ControloImpressao::largura(const QString& texto) const
{
    // A bound on what one font keeps: a long listing's amounts are each
    // measured once.
    constexpr qsizetype Maximo = 20000;
    Metricas& m = metricas();
    if (const auto i = m.larguras.constFind(texto); i != m.larguras.cend())
        return *i;
    if (m.larguras.size() >= Maximo)
        m.larguras.clear();
    const double l = m.fm.horizontalAdvance(texto);
    m.larguras.insert(texto, l);
    return l;
}

// A spacing such as "4.5 mm" gives 4.5 * TwipsPorMm. Text that does not match, an empty one or one
// with a decimal comma included, falls back to the height of the current font.
double ControloImpressao::alturaLinha() const
{
    static const QRegularExpression mm(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*mm\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (!espacamentoLinhas.isEmpty()) {
        const auto m = mm.match(espacamentoLinhas);
        if (m.hasMatch())
            return m.captured(1).toDouble() * TwipsPorMm;
    }
    return metricas().fm.height();
}

QSizeF ControloImpressao::medeTexto(const QString& texto) const
{
    const double altura = metricas().fm.height();
    if (!texto.contains(u'\n'))
        return QSizeF(largura(texto) * escalaHorizontal, altura);
    const QStringList linhas = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    double maior = 0;
    for (const QString& l : linhas)
        maior = qMax(maior, largura(l));
    return QSizeF(maior * escalaHorizontal, altura * double(linhas.size()));
}

double ControloImpressao::alturaTexto(const QString& texto) const
{
    // Counts only line feeds, so a CR LF pair is one break, and an empty text still has the height
    // of one line. Nothing is wrapped here.
    const qsizetype quebras = texto.count(u'\n');
    return metricas().fm.height() * double(quebras + 1);
}

void ControloImpressao::caixaTexto(const QString& texto, double esquerda, double topo, double largura,
                                   double altura, bool preenche)
{
    TextoItem t;
    t.caixa = emMm(esquerda, topo, esquerda + largura, topo + altura);
    t.texto = texto;
    t.fonte = fonte_;
    t.alinhamento = alinhamentoQt(alinhamento);
    t.escalaHorizontal = escalaHorizontal;
    t.cor = corTexto;
    if (preenche)
        t.fundo = pincel();
    acrescenta(std::move(t));
}

// Breaks a paragraph into lines: words are kept whole unless one alone is
// wider than a line.
QStringList ControloImpressao::linhasParagrafo(const QString& texto, double primeira, double outras) const
{
    // One line of words with one blank between them is its own block and
    // its own words joined: when it fits it is measured as it stands, with
    // no list of its words made.
    const bool simples = !texto.isEmpty() && !texto.startsWith(u' ') && !texto.endsWith(u' ') &&
                         !texto.contains(u'\n') && !texto.contains(QLatin1StringView("  "));
    if (simples && largura(texto) <= primeira)
        return {texto};
    QStringList linhas;
    const QStringList blocos = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& bloco : blocos) {
        QString linha;
        // Worked out at each call, because linhas grows meanwhile: only the very first line of the
        // whole text has the indented width, not the first of each block.
        auto limite = [&] { return linhas.isEmpty() ? primeira : outras; };
        // Runs of blanks count as one, and those at either end of a block are lost.
        const QStringList palavras = bloco.split(u' ', Qt::SkipEmptyParts);
        // A line grows with every word, so a block that fits whole is one
        // line: measured once, not once for every word.
        if (palavras.size() > 1) {
            const QString inteira = palavras.join(u' ');
            if (largura(inteira) <= limite()) {
                linhas << inteira;
                continue;
            }
        }
        for (const QString& palavra : palavras) {
            const QString candidata = linha.isEmpty() ? palavra : linha + u' ' + palavra;
            if (largura(candidata) <= limite()) {
                linha = candidata;
                continue;
            }
            if (!linha.isEmpty()) {
                linhas << linha;
                linha.clear();
            }
            QString resto = palavra;
            // Cuts off the longest piece that fits, but at least one character, so the loop ends
            // even when the limit is zero or negative. With room for 4 equal characters, a word of
            // 10 becomes 4, 4 and 2; the last piece stays in linha, where the next word may join
            // it.
            while (largura(resto) > limite() && resto.size() > 1) {
                qsizetype n = resto.size() - 1;
                while (n > 1 && largura(resto.left(n)) > limite())
                    --n;
                linhas << resto.left(n);
                resto = resto.mid(n);
            }
            linha = resto;
        }
        // Also runs for a block without words, so a blank line keeps its height and an empty text
        // gives one line.
        linhas << linha;
    }
    return linhas;
}

void ControloImpressao::imprimeParagrafo(const QString& texto)
{
    const double h = alturaLinha();
    const double larguraUtil = larguraPapel() - margemEsquerda - margemDireita;
    const QStringList linhas = linhasParagrafo(texto, larguraUtil - recuoPrimeiraLinha, larguraUtil);
    const int alinhamentoLinha = alinhamento % 3; // each line on the row of its own height
    for (int i = 0; i < linhas.size(); ++i) {
        // The second condition stops a line taller than the usable page from leaving an empty page
        // behind: at the top of a page it is printed whatever its height.
        if (yActual + h > alturaPapel() - margemInferior - margemRodape && yActual > margemSuperior + margemCabecalho)
            novaPagina();
        const double esquerda = margemEsquerda + (i == 0 ? recuoPrimeiraLinha : 0);
        const double largura = larguraPapel() - margemDireita - esquerda;
        // caixaTexto reads the alignment from the member, so it is changed for this one call: 4
        // becomes 6 + 1 = 7, bottom centre. It is restored before novaLinha, whose slots thus see
        // the caller's value.
        const int guardado = std::exchange(alinhamento, 6 + alinhamentoLinha);
        caixaTexto(linhas[i], esquerda, yActual, largura, h);
        alinhamento = guardado;
        yActual += h;
        xActual = margemEsquerda;
        emit novaLinha();
    }
}

double ControloImpressao::medeParagrafo(const QString& texto) const
{
    // Must use the same widths as imprimeParagrafo, or the height foretold would differ from the
    // lines printed. Page breaks are not counted.
    const double larguraUtil = larguraPapel() - margemEsquerda - margemDireita;
    return alturaLinha() * double(linhasParagrafo(texto, larguraUtil - recuoPrimeiraLinha, larguraUtil).size());
}

QStringList ControloImpressao::quebraLinhas(const QString& texto, double largura) const
{
    return linhasParagrafo(texto, largura, largura);
}

// --- Drawing ----------------------------------------------------------------

QColor ControloImpressao::cor(qint32 rgb)
{
    // Red is in the lowest byte and blue in the third: 0xFF0000 gives pure blue.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QPen ControloImpressao::caneta() const
{
    static constexpr Qt::PenStyle estilos[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    QPen p(corCaneta, larguraCaneta / TwipsPorMm);
    p.setStyle(estiloCaneta >= 0 && estiloCaneta <= 5 ? estilos[estiloCaneta] : Qt::SolidLine);
    // Flat caps end a line exactly at its end points; Qt's default square cap would lengthen it by
    // half the pen width at each end.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QBrush ControloImpressao::pincel() const
{
    static constexpr Qt::BrushStyle estilos[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                                 Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(corPincel, estiloPincel >= 0 && estiloPincel <= 7 ? estilos[estiloPincel] : Qt::SolidPattern);
}

void ControloImpressao::desenhaLinha(double x1, double y1, double x2, double y2)
{
    acrescenta(LinhaItem{QLineF(x1 / TwipsPorMm, y1 / TwipsPorMm, x2 / TwipsPorMm, y2 / TwipsPorMm), caneta()});
}

void ControloImpressao::desenhaRectangulo(double x1, double y1, double x2, double y2, double raioX, double raioY)
{
    acrescenta(RectanguloItem{emMm(x1, y1, x2, y2), caneta(), pincel(), raioX / TwipsPorMm, raioY / TwipsPorMm});
}

void ControloImpressao::desenhaCirculo(double cx, double cy, double raio)
{
    acrescenta(ElipseItem{emMm(cx - raio, cy - raio, cx + raio, cy + raio), caneta(), pincel()});
}

void ControloImpressao::desenhaImagem(const QImage& imagem, double x, double y, std::optional<QSizeF> tamanho)
{
    if (imagem.isNull())
        return;
    QSizeF mm;
    if (tamanho) {
        mm = *tamanho / TwipsPorMm;
    } else {
        // A picture without a resolution of its own is taken at 96 dots per inch.
        const double dpmX = imagem.dotsPerMeterX() > 0 ? imagem.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = imagem.dotsPerMeterY() > 0 ? imagem.dotsPerMeterY() : 96 / 0.0254;
        // Pixels over dots per metre give metres, hence the 1000: 192 pixels at 96 dots per inch
        // make 50.8 mm.
        mm = QSizeF(imagem.width() / dpmX * 1000, imagem.height() / dpmY * 1000);
    }
    acrescenta(ImagemItem{QRectF(QPointF(x / TwipsPorMm, y / TwipsPorMm), mm), imagem});
}

// --- Pages ------------------------------------------------------------------

PaginaImpressa* ControloImpressao::paginaDesenho()
{
    // Pages count from 1; paginaDesenho_ is 0 after descartaDocumento, and acrescenta then ignores
    // the item.
    if (paginaDesenho_ < 1 || paginaDesenho_ > doc_.numeroPaginas())
        return nullptr;
    return &doc_.pagina(paginaDesenho_);
}

void ControloImpressao::acrescenta(ItemPagina item)
{
    // Nothing is drawn outside a document: an open one, or an overlay on a
    // finished one.
    if (!aberto_ && sobreposicaoDe_ == 0)
        return;
    PaginaImpressa* pagina = paginaDesenho();
    if (!pagina)
        return;
    pagina->itens.push_back(std::move(item));
    doc_.alterado();
}

void ControloImpressao::abreSobreposicao(int pagina)
{
    if (pagina < 1 || pagina > doc_.numeroPaginas())
        return;
    // Only the first call remembers the page to return to, so an overlay can move over several
    // pages before it closes. The minimum of 1 is needed because 0 means that no overlay is open.
    if (sobreposicaoDe_ == 0)
        sobreposicaoDe_ = qMax(1, paginaDesenho_);
    paginaDesenho_ = pagina;
}

void ControloImpressao::fechaSobreposicao()
{
    if (sobreposicaoDe_ == 0)
        return;
    paginaDesenho_ = sobreposicaoDe_;
    sobreposicaoDe_ = 0;
    // Raised once for the whole overlay, not for each item drawn.
    emit documentoAlterado();
}

void ControloImpressao::setPaginaVista(int n)
{
    // The inner qMax keeps the upper bound at 1 for a document without pages.
    n = qBound(1, n, qMax(1, doc_.numeroPaginas()));
    if (n == paginaVista_)
        return;
    paginaVista_ = n;
    emit paginasVistaMudaram();
}

void ControloImpressao::setModoZoom(int modo)
{
    if (modo < 1 || modo > 4)
        modo = 4;
    if (modo == modoZoom_)
        return;
    modoZoom_ = modo;
    emit zoomMudou();
}

// --- Find -------------------------------------------------------------------

int ControloImpressao::procura(const QString& texto, bool maiusculas, int de, int ate, double& posicao)
{
    // Before the loop, so an empty text leaves posicao and the remembered hit as they were.
    if (texto.isEmpty())
        return -1;
    const Qt::CaseSensitivity caixa = maiusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The position only says where the last hit ends; the hit itself is
    // remembered, so that a second hit on the same line is not passed over.
    const bool continua = posicao > 0 && paginaEncontrado_ == qMax(1, de) && posicao == encontrado_.bottom();
    // To go on from a hit, the caller passes the returned page as de and posicao unchanged; any
    // other pair searches from the top of de.
    const QRectF anterior = encontrado_;
    for (int p = qMax(1, de); p <= qMin(ate, numeroPaginas()); ++p) {
        for (const QRectF& mm : ProcuraTexto::ocorrencias(doc_.pagina(p), texto, caixa)) {
            const QRectF r(mm.topLeft() * TwipsPorMm, mm.size() * TwipsPorMm);
            if (continua && p == paginaEncontrado_ &&
                !(r.top() > anterior.top() || (r.top() == anterior.top() && r.left() > anterior.left())))
                continue;
            // A hit on the remembered page counts only if lower, or level and further right: after
            // one at top 1000, left 500, the same rectangle is passed over and one at top 1000,
            // left 900 is taken.
            paginaEncontrado_ = p;
            encontrado_ = r;
            posicao = r.bottom();
            return p;
        }
    }
    return -1;
}
