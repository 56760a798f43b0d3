/*
 * Reads what a page holds and compares it with what a test expects. One path takes the items of a
 * DocumentoImpressao through textos, regras and caixas, measured from the margins, for contem and
 * iguais. The other runs pdftotext through palavrasPdf, measured from the paper's edge, for
 * contemNoPdf and valorAParte, which add or take off the margins to compare the two. Failures come
 * back as gtest results that list each difference in the words of descreve.
 */
#include "Formulario.h"

#include "printing/FonteImpressao.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <variant>

namespace Formulario {

namespace {

// pdftotext measures in points, 72 to the inch, so a word at 72 stands at 25.4 mm.
constexpr double MmPorPonto = 25.4 / 72;

// The limit itself still counts as near: with a tolerance of 0.5, 10 and 10.5 match.
bool perto(double a, double b, double tolerancia) { return std::abs(a - b) <= tolerancia; }

// Only the position has leeway. The alignment must be the same because it decides what x means: a
// left edge, a right edge or a centre.
bool iguala(const Texto& a, const Texto& b, double tolerancia)
{
    return a.texto == b.texto && a.fonte == b.fonte && a.alinha == b.alinha && perto(a.x, b.x, tolerancia) &&
           perto(a.y, b.y, tolerancia);
}

// The ends are compared in order, so the same stroke drawn from its other end does not match.
bool iguala(const Regra& a, const Regra& b, double tolerancia)
{
    return perto(a.x1, b.x1, tolerancia) && perto(a.y1, b.y1, tolerancia) && perto(a.x2, b.x2, tolerancia) &&
           perto(a.y2, b.y2, tolerancia) && perto(a.largura, b.largura, tolerancia);
}

bool iguala(const Caixa& a, const Caixa& b, double tolerancia)
{
    return perto(a.x, b.x, tolerancia) && perto(a.y, b.y, tolerancia) && perto(a.largura, b.largura, tolerancia) &&
           perto(a.altura, b.altura, tolerancia) && perto(a.linha, b.linha, tolerancia) && a.cheia == b.cheia;
}

// Each expected element takes the first unused one seen that matches, in whatever order they
// stand. An element seen serves once, so expecting the same text twice needs it twice on the page.
// Elements nobody expected are ignored, and an empty list of expected ones succeeds.
template <class T>
testing::AssertionResult contemTodos(const std::vector<T>& vistos, const std::vector<T>& esperados,
                                     double tolerancia)
{
    std::vector<bool> usado(vistos.size(), false);
    std::ostringstream faltam;
    int nFaltam = 0;
    for (const T& e : esperados) {
        bool achado = false;
        for (std::size_t i = 0; i < vistos.size() && !achado; ++i) {
            if (!usado[i] && iguala(vistos[i], e, tolerancia))
                usado[i] = achado = true;
        }
        if (!achado) {
            ++nFaltam;
            faltam << "\n  falta " << descreve(e);
        }
    }
    if (nFaltam == 0)
        return testing::AssertionSuccess();
    std::ostringstream vistosTexto;
    for (const T& v : vistos)
        vistosTexto << "\n  " << descreve(v);
    return testing::AssertionFailure() << nFaltam << " de " << esperados.size() << " elementos em falta:"
                                       << faltam.str() << "\nna página:" << vistosTexto.str();
}

// Compares place by place up to the end of the longer list, so a surplus on either side is a
// difference too. An extra element shifts all that follow: A, B, C seen against B, C expected
// gives three differences.
template <class T>
testing::AssertionResult todosIguais(const std::vector<T>& vistos, const std::vector<T>& esperados,
                                     double tolerancia)
{
    std::ostringstream diferencas;
    int n = 0;
    for (std::size_t i = 0; i < std::max(vistos.size(), esperados.size()); ++i) {
        if (i < vistos.size() && i < esperados.size() && iguala(vistos[i], esperados[i], tolerancia))
            continue;
        ++n;
        diferencas << "\n  " << i << ": ";
        diferencas << (i < vistos.size() ? descreve(vistos[i]) : std::string("(nada)"));
        diferencas << ", esperado " << (i < esperados.size() ? descreve(esperados[i]) : std::string("(nada)"));
    }
    if (n == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << vistos.size() << " elementos vistos, " << esperados.size()
                                       << " esperados; " << n << " diferem:" << diferencas.str();
}

// Width in millimetres of the blanks at one end of a text, in its font.
double larguraBrancos(const FonteTexto& fonte, qsizetype brancos)
{
    if (brancos == 0)
        return 0;
    const QFontMetricsF fm(FonteImpressao::qfont(fonte));
    return fm.horizontalAdvance(QString(brancos, u' ')) / 56.7;
}

QString desfazEntidades(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and undoing it first would
    // turn that into "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

} // namespace

std::string descreve(const Texto& t)
{
    std::ostringstream s;
    s << '"' << t.texto.toStdString() << "\" " << t.fonte.nome.toStdString() << ' ' << t.fonte.tamanho
      << (t.fonte.negrito ? " negrito" : "") << (t.fonte.italico ? " itálico" : "")
      << (t.fonte.sublinhado ? " sublinhado" : "") << " x " << t.x << " y " << t.y
      << (t.alinha == Alinha::Direita ? " à direita" : t.alinha == Alinha::Centro ? " ao centro" : "");
    return s.str();
}

std::string descreve(const Regra& r)
{
    std::ostringstream s;
    s << "regra (" << r.x1 << ", " << r.y1 << ") a (" << r.x2 << ", " << r.y2 << ") largura " << r.largura;
    return s.str();
}

std::string descreve(const Caixa& c)
{
    std::ostringstream s;
    s << "caixa (" << c.x << ", " << c.y << ") " << c.largura << " x " << c.altura << " linha " << c.linha
      << (c.cheia ? " cheia" : "");
    return s.str();
}

// The margins shift the position but not the size. A box counts as full with any brush other than
// NoBrush, whatever its colour.
std::vector<Caixa> caixas(const DocumentoImpressao& doc, int pagina, const Margens& margens)
{
    std::vector<Caixa> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* c = std::get_if<RectanguloItem>(&item))
            r.push_back({c->rect.x() - margens.esquerda, c->rect.y() - margens.topo, c->rect.width(),
                         c->rect.height(), c->caneta.widthF(), c->pincel.style() != Qt::NoBrush});
    return r;
}

// Gives each text the x that its alignment holds fixed, so a test need not know the width of the
// box, and the bottom of the box as y. With a left margin of 10, a right-aligned box whose right()
// is 60 gives x = 60 + 1 - 10 = 51. contemNoPdf and valorAParte rely on that added 1.
std::vector<Texto> textos(const DocumentoImpressao& doc, int pagina, const Margens& margens)
{
    std::vector<Texto> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens) {
        const auto* t = std::get_if<TextoItem>(&item);
        if (!t)
            continue;
        Texto v{t->texto, t->fonte, 0, t->caixa.bottom() - margens.topo, Alinha::Esquerda};
        // The mask drops the vertical flags. What is neither right nor centred, justified text
        // included, counts as left-aligned.
        const Qt::Alignment h = t->alinhamento & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignRight) {
            v.alinha = Alinha::Direita;
            v.x = t->caixa.right() + 1 - margens.esquerda;
        } else if (h & Qt::AlignHCenter) {
            v.alinha = Alinha::Centro;
            v.x = t->caixa.center().x() - margens.esquerda;
        } else {
            v.x = t->caixa.left() - margens.esquerda;
        }
        r.push_back(std::move(v));
    }
    return r;
}

// Only line items count here; the sides of a rectangle come out through caixas.
std::vector<Regra> regras(const DocumentoImpressao& doc, int pagina, const Margens& margens)
{
    std::vector<Regra> r;
    for (const ItemPagina& item : doc.pagina(pagina).itens)
        if (const auto* l = std::get_if<LinhaItem>(&item))
            r.push_back({l->linha.x1() - margens.esquerda, l->linha.y1() - margens.topo,
                         l->linha.x2() - margens.esquerda, l->linha.y2() - margens.topo, l->caneta.widthF()});
    return r;
}

// Both bounds are included and the order of the texts is kept.
std::vector<Texto> entre(const std::vector<Texto>& textos, double de, double ate)
{
    std::vector<Texto> r;
    for (const Texto& t : textos)
        if (t.y >= de && t.y <= ate)
            r.push_back(t);
    return r;
}

testing::AssertionResult contem(const std::vector<Texto>& vistos, const std::vector<Texto>& esperados,
                                double tolerancia)
{
    return contemTodos(vistos, esperados, tolerancia);
}

testing::AssertionResult contem(const std::vector<Regra>& vistas, const std::vector<Regra>& esperadas,
                                double tolerancia)
{
    return contemTodos(vistas, esperadas, tolerancia);
}

testing::AssertionResult iguais(const std::vector<Texto>& vistos, const std::vector<Texto>& esperados,
                                double tolerancia)
{
    return todosIguais(vistos, esperados, tolerancia);
}

testing::AssertionResult iguais(const std::vector<Regra>& vistas, const std::vector<Regra>& esperadas,
                                double tolerancia)
{
    return todosIguais(vistas, esperadas, tolerancia);
}

testing::AssertionResult iguais(const std::vector<Caixa>& vistas, const std::vector<Caixa>& esperadas,
                                double tolerancia)
{
    return todosIguais(vistas, esperadas, tolerancia);
}

// Words belong to a line by their bottom edge, with the tolerance itself left out. The sort from
// left to right matters to valorAParte, which takes the entries beside a word as its neighbours on
// paper.
std::vector<Palavra> linhaPdf(const std::vector<Palavra>& palavras, double y, double tolerancia)
{
    std::vector<Palavra> r;
    for (const Palavra& p : palavras)
        if (std::abs(p.yMax - y) < tolerancia)
            r.push_back(p);
    std::sort(r.begin(), r.end(), [](const Palavra& a, const Palavra& b) { return a.xMin < b.xMin; });
    return r;
}

// No value means that the words could not be read: pdftotext is not installed, did not finish
// within 30 seconds or ended in error. An empty list is a different answer, a page on which no
// word was found.
std::optional<std::vector<Palavra>> palavrasPdf(const QString& ficheiro, int pagina)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return std::nullopt;
    QProcess p;
    const QString n = QString::number(pagina);
    // The same number as first and last page limits the output to that page, and the final "-"
    // sends it to standard output, which is read below.
    p.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, ficheiro,
                        QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    // The text can be matched up to the next "<" because a "<" inside a word is written as an
    // entity, undone only after the match.
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
                       "([^<]*)</word>"));
    std::vector<Palavra> r;
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = palavra.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        // The values go in by position, so the fields of Palavra must keep this order: text, xMin,
        // yMin, xMax, yMax.
        r.push_back({desfazEntidades(m.captured(5)), m.captured(1).toDouble() * MmPorPonto,
                     m.captured(2).toDouble() * MmPorPonto, m.captured(3).toDouble() * MmPorPonto,
                     m.captured(4).toDouble() * MmPorPonto});
    }
    return r;
}

// pdftotext gives single words, so a text is looked for by its first and last words on one line,
// and its x is worked out from their outer edges. The words between them are not compared.
testing::AssertionResult contemNoPdf(const std::vector<Palavra>& palavras, const std::vector<Texto>& esperados,
                                     const Margens& margens, double tolerancia)
{
    std::ostringstream faltam;
    int nFaltam = 0;
    for (const Texto& e : esperados) {
        const QStringList partes = e.texto.split(u' ', Qt::SkipEmptyParts);
        if (partes.isEmpty())
            continue; // nothing of it shows
        // Blanks at the ends are no words in the PDF but take up width in the printed text, so
        // they are counted to be added back. "  12 kg " has 8 characters and its last word ends at
        // 7, which gives 2 blanks before and 1 after.
        const qsizetype antes = e.texto.indexOf(partes.front());
        const qsizetype depois = e.texto.size() - (e.texto.lastIndexOf(partes.back()) + partes.back().size());
        const double y = e.y + margens.topo;
        bool achado = false;
        for (std::size_t i = 0; i < palavras.size() && !achado; ++i) {
            const Palavra& a = palavras[i];
            if (a.texto != partes.front() || !perto(a.yMax, y, tolerancia))
                continue;
            // The last word: the first one with its text from here on along the line.
            const Palavra* b = nullptr;
            // The search starts at the first word itself, so a text of a single word is its own
            // last word.
            for (std::size_t j = i; j < palavras.size() && !b; ++j)
                if (palavras[j].texto == partes.back() && perto(palavras[j].yMax, a.yMax, tolerancia) &&
                    palavras[j].xMin >= a.xMin)
                    b = &palavras[j];
            if (!b)
                continue;
            const double esquerda = a.xMin - larguraBrancos(e.fonte, antes) - margens.esquerda;
            const double direita = b->xMax + larguraBrancos(e.fonte, depois) - margens.esquerda;
            double x = esquerda;
            // Follows textos(), which puts the x of a right-aligned text 1 past its edge; without
            // it the two would differ by 1.
            if (e.alinha == Alinha::Direita)
                x = direita + 1;
            else if (e.alinha == Alinha::Centro)
                x = (esquerda + direita) / 2;
            // A wrong x does not end the search, since the same word may stand again further
            // along.
            achado = perto(x, e.x, tolerancia);
        }
        if (!achado) {
            ++nFaltam;
            faltam << "\n  falta " << descreve(e);
        }
    }
    if (nFaltam == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << nFaltam << " de " << esperados.size() << " textos não estão no PDF:"
                                       << faltam.str();
}

// Checks that each right-aligned print of a value stands clear on paper: in 6 points or more, a
// word of its own that ends where the document puts it, at least folga away from its neighbours
// and crossed by no vertical stroke. Faults are gathered rather than returned at the first, so one
// run shows them all.
testing::AssertionResult valorAParte(const DocumentoImpressao& doc, int pagina, const std::vector<Palavra>& palavras,
                                     const Margens& margens, const QString& valor, std::size_t quantos, double folga)
{
    // The page's vertical strokes in paper millimetres: x, half the pen's
    // width, and the span of y.
    struct Traco {
        double x, meia, y1, y2;
    };
    std::vector<Traco> tracos;
    for (const ItemPagina& item : doc.pagina(pagina).itens) {
        // A line is vertical when the x of its ends differs by 0.001 at most. It may be drawn
        // upwards or downwards, so its y values are put in order for the overlap test below.
        if (const auto* l = std::get_if<LinhaItem>(&item); l && perto(l->linha.x1(), l->linha.x2(), 0.001))
            tracos.push_back({l->linha.x1(), l->caneta.widthF() / 2, std::min(l->linha.y1(), l->linha.y2()),
                              std::max(l->linha.y1(), l->linha.y2())});
        // The left and right sides of a box can run into a value just as a ruled line can.
        if (const auto* c = std::get_if<RectanguloItem>(&item))
            for (const double x : {c->rect.left(), c->rect.right()})
                tracos.push_back({x, c->caneta.widthF() / 2, c->rect.top(), c->rect.bottom()});
    }
    std::ostringstream falhas;
    std::size_t vistos = 0;
    for (const Texto& t : textos(doc, pagina, margens)) {
        if (t.texto != valor || t.alinha != Alinha::Direita)
            continue;
        ++vistos;
        const std::string onde = " na linha " + std::to_string(t.y) + ":";
        if (t.fonte.tamanho < 6)
            falhas << onde << " impresso em " << t.fonte.tamanho << " pontos";
        const std::vector<Palavra> linha = linhaPdf(palavras, t.y + margens.topo);
        // Undoes what textos() did to a right edge: x 51 with a left margin of 10 gives 51 - 1 +
        // 10 = 60, measured from the paper's edge.
        const double fim = t.x - 1 + margens.esquerda;
        // The whole word must equal the value, so one that pdftotext joined to its neighbour is
        // not found and is reported.
        const auto p = std::find_if(linha.begin(), linha.end(), [&](const Palavra& w) {
            return w.texto == valor && perto(w.xMax, fim, 0.3);
        });
        if (p == linha.end()) {
            falhas << onde << " não é uma palavra que acabe em " << fim << "; palavras:";
            for (const Palavra& w : linha)
                falhas << " \"" << w.texto.toStdString() << "\" " << w.xMin << "-" << w.xMax;
            // Without the word there are no edges to measure against neighbours and strokes.
            continue;
        }
        // With folga 1 and a value that starts at 50, a word that ends at 49.5 is too close, while
        // one that ends at 49 passes.
        if (p != linha.begin() && (p - 1)->xMax > p->xMin - folga)
            falhas << onde << " \"" << (p - 1)->texto.toStdString() << "\" acaba em " << (p - 1)->xMax
                   << ", o valor começa em " << p->xMin;
        if (p + 1 != linha.end() && (p + 1)->xMin < p->xMax + folga)
            falhas << onde << " \"" << (p + 1)->texto.toStdString() << "\" começa em " << (p + 1)->xMin
                   << ", o valor acaba em " << p->xMax;
        // A stroke counts when it overlaps the word both in height and, with its pen's width,
        // across. One at x 60.1 with half a width of 0.2 reaches 59.9 and so runs into a word that
        // ends at 60. Merely touching is no fault.
        for (const Traco& r : tracos)
            if (r.y1 < p->yMax && r.y2 > p->yMin && r.x + r.meia > p->xMin && r.x - r.meia < p->xMax)
                falhas << onde << " regra em x " << r.x << " contra " << p->xMin << "-" << p->xMax;
    }
    // Without this count a value that is not printed at all would pass, since the loop would find
    // nothing to fault.
    if (vistos != quantos)
        falhas << " " << vistos << " impressos, " << quantos << " esperados";
    if (falhas.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << valor.toStdString() << "\"" << falhas.str();
}

} // namespace Formulario
