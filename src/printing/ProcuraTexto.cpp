#include "printing/ProcuraTexto.h"

#include "printing/FonteImpressao.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double TwipsPorMm = 56.7;

// The renderer draws a text in twips within its box (see RenderizadorPagina);
// the same layout is measured here: the lines as a block placed by the
// vertical alignment, each line placed by the horizontal one.
void procuraNoItem(const TextoItem& t, const QString& texto, Qt::CaseSensitivity caixa, std::vector<QRectF>& achados)
{
    if (t.texto.size() < texto.size() || !t.texto.contains(texto, caixa))
        return;
    const QFontMetricsF fm(FonteImpressao::qfont(t.fonte));
    // A narrowed text is laid out in a box as much wider, then narrowed about its left edge.
    const double escala = t.escalaHorizontal > 0 ? t.escalaHorizontal : 1;
    const QRectF emTwips(0, 0, t.caixa.width() * TwipsPorMm / escala, t.caixa.height() * TwipsPorMm);
    const int alinhamento = int(t.alinhamento) | Qt::TextDontClip;
    // Drawn text turns a carriage return into a blank and breaks lines at
    // line feeds.
    QString desenhado = t.texto;
    desenhado.replace(u'\r', u' ');
    const QStringList linhas = desenhado.split(u'\n');
    const QRectF bloco = fm.boundingRect(emTwips, alinhamento, desenhado);
    const int horizontal = alinhamento & ~int(Qt::AlignVertical_Mask);
    double topo = -fm.leading();
    for (const QString& linha : linhas) {
        // Lines stand one leading apart, each on a whole unit.
        topo = std::ceil(topo + fm.leading());
        const double y = bloco.top() + topo;
        topo += fm.height();
        std::optional<double> x; // where the line starts, measured once it holds a hit
        for (qsizetype de = 0, k; (k = linha.indexOf(texto, de, caixa)) >= 0; de = k + texto.size()) {
            if (!x)
                x = fm.boundingRect(QRectF(0, y, emTwips.width(), fm.height()), horizontal, linha).left();
            const double x1 = *x + fm.horizontalAdvance(linha, int(k));
            const double x2 = *x + fm.horizontalAdvance(linha, int(k + texto.size()));
            achados.push_back(QRectF(t.caixa.left() + escala * x1 / TwipsPorMm, t.caixa.top() + y / TwipsPorMm,
                                     escala * (x2 - x1) / TwipsPorMm, fm.height() / TwipsPorMm));
        }
    }
}

} // namespace

namespace ProcuraTexto {

std::vector<QRectF> ocorrencias(const PaginaImpressa& pagina, const QString& texto, Qt::CaseSensitivity caixa)
{
    std::vector<QRectF> achados;
    if (texto.isEmpty())
        return achados;
    for (const ItemPagina& item : pagina.itens)
        if (const auto* t = std::get_if<TextoItem>(&item))
            procuraNoItem(*t, texto, caixa, achados);
    std::stable_sort(achados.begin(), achados.end(), [](const QRectF& a, const QRectF& b) {
        return a.top() < b.top() || (a.top() == b.top() && a.left() < b.left());
    });
    return achados;
}

} // namespace ProcuraTexto
