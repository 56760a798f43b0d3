#pragma once

#include "printing/DocumentoImpressao.h"
#include "printing/FonteTexto.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The print and preview control: it records a document page by page and
// keeps what the document is shown at. Positions and sizes are twips
// (56.7 to the millimetre) from the paper's top-left corner, as the print job
// gives them; the recorded pages hold millimetres.
class ControloImpressao : public QObject {
    Q_OBJECT

public:
    static constexpr double TwipsPorMm = 56.7;

    // Paper size codes.
    static constexpr int PapelA3 = 8;
    static constexpr int PapelA4 = 9;
    static constexpr int PapelProprio = 256;

    explicit ControloImpressao(QObject* pai = nullptr);

    // Document.
    void iniciaDocumento();
    void terminaDocumento();
    void novaPagina();
    void descartaDocumento();
    bool documentoAberto() const { return aberto_; }
    bool documentoIniciado() const { return iniciado_; }
    const DocumentoImpressao& documento() const { return doc_; }
    // Keeps every page once the document ends (always on for the print job).
    bool previsao() const { return previsao_; }
    void setPrevisao(bool v) { previsao_ = v; }
    QString nomeDocumento() const { return doc_.nome; }
    void setNomeDocumento(const QString& nome) { doc_.nome = nome; }
    bool paginaFisica() const { return paginaFisica_; }
    void setPaginaFisica(bool v) { paginaFisica_ = v; }

    // Page set-up. The paper is A4 portrait until told otherwise; a new size
    // or orientation applies from the next page started.
    int orientacao() const { return orientacao_; }
    void setOrientacao(int o);
    int tamanhoPapel() const { return tamanhoPapel_; }
    // Codes other than A3, A4 and the caller's own size are refused (false).
    bool setTamanhoPapel(int codigo);
    double larguraPapel() const; // as the page lies
    double alturaPapel() const;
    void setLarguraPapel(double tw);
    void setAlturaPapel(double tw);

    double margemSuperior = 0;
    double margemEsquerda = 0;
    double margemInferior = 0;
    double margemDireita = 0;
    double margemCabecalho = 0;
    double margemRodape = 0;

    // Text.
    double xActual = 0;
    double yActual = 0;
    // Page being drawn on, from 1 (0 before the document starts).
    int paginaActual() const { return paginaDesenho_; }
    // 0 to 8: left, centre and right within top (0-2), middle (3-5) and bottom (6-8).
    int alinhamento = 0;
    const FonteTexto& fonte() const { return fonte_; }
    void setFonte(const FonteTexto& f);
    QColor corTexto = Qt::black;
    // Below 1, the one-line texts that follow are measured and drawn that
    // much narrower (see TextoItem).
    double escalaHorizontal = 1;
    // Paragraphs.
    double recuoPrimeiraLinha = 0;
    // Line distance as text, the number with "." as decimal point then "mm"
    // ("4.5mm"); empty or unreadable gives the font's own line height.
    QString espacamentoLinhas;

    // Prints a text in a box; the fill switch paints the box with the brush.
    void caixaTexto(const QString& texto, double esquerda, double topo, double largura, double altura,
                    bool preenche = false);
    // Prints a paragraph from the current point between the left and right
    // margins, wrapping at blanks and breaking pages at the bottom margin.
    void imprimeParagrafo(const QString& texto);
    // Width and height of a text on its own lines, measured without printing
    // (its width at the horizontal scale).
    QSizeF medeTexto(const QString& texto) const;
    // Its height alone: one font line per line, without measuring widths.
    double alturaTexto(const QString& texto) const;
    // Height of one line of a paragraph: the line distance when one is set,
    // else the font's own line height.
    double alturaLinha() const;
    // Height a paragraph would take between the margins.
    double medeParagrafo(const QString& texto) const;
    // The lines a paragraph breaks into over a width (twips), as it is printed.
    QStringList quebraLinhas(const QString& texto, double largura) const;

    // Drawing. Styles: brush 0 solid, 1 none, 2-7 hatches; pen 0 solid,
    // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
    QColor corPincel = Qt::white;
    int estiloPincel = 0;
    QColor corCaneta = Qt::black;
    int estiloCaneta = 0;
    double larguraCaneta = 0; // twips
    void desenhaLinha(double x1, double y1, double x2, double y2);
    // The corner radii round the corners when both are above 0.
    void desenhaRectangulo(double x1, double y1, double x2, double y2, double raioX = 0, double raioY = 0);
    void desenhaCirculo(double cx, double cy, double raio);
    // At its own size (at the resolution it records), or stretched over a given size.
    void desenhaImagem(const QImage& imagem, double x, double y, std::optional<QSizeF> tamanho = {});
    // A colour as the control takes it: 0x00BBGGRR.
    static QColor cor(qint32 rgb);

    // Overlay: further drawing on a finished page, until closed.
    void abreSobreposicao(int pagina);
    void fechaSobreposicao();

    // Preview.
    int numeroPaginas() const { return doc_.numeroPaginas(); }
    int paginaVista() const { return paginaVista_; }
    void setPaginaVista(int n);
    // 1 several pages, 2 two pages, 3 whole page, 4 actual size.
    int modoZoom() const { return modoZoom_; }
    void setModoZoom(int modo);

    // Find: the page of the next hit of a text from page `de` to page `ate`,
    // or -1 when there is none (an empty text finds nothing). A page's hits
    // run top to bottom, then left to right. With a position of 0 the search
    // starts at the top of `de`; the bottom of the last hit found, passed
    // back, goes on after that hit when it lies on `de`. A hit sets the
    // position to its bottom and its rectangle (twips) to encontrado().
    int procura(const QString& texto, bool maiusculas, int de, int ate, double& posicao);
    QRectF encontrado() const { return encontrado_; }

signals:
    void inicioPagina();
    void fimPagina();
    void novaLinha();
    void fimDocumento();
    void zoomMudou();
    void paginasVistaMudaram();
    // Something was drawn on a page already shown (overlay, page numbers).
    void documentoAlterado();

private:
    QSizeF papelMm() const;
    PaginaImpressa* paginaDesenho();
    void acrescenta(ItemPagina item);
    struct Metricas;
    Metricas& metricas() const;
    // The width of a one-line text in the current font, twips.
    double largura(const QString& texto) const;
    QPen caneta() const;
    QBrush pincel() const;
    QStringList linhasParagrafo(const QString& texto, double primeira, double outras) const;

    DocumentoImpressao doc_;
    bool aberto_ = false;
    bool iniciado_ = false;
    bool previsao_ = false;
    bool paginaFisica_ = false;
    int orientacao_ = 0;
    int tamanhoPapel_ = PapelA4;
    QSizeF vertical_; // twips, portrait
    FonteTexto fonte_;
    // Each font's metrics, made the first time the document measures with it:
    // a listing switching between its column styles never builds a font again.
    // Each keeps the widths it measured: a listing measures the same texts
    // (codes, names, a paragraph's words as it breaks it, and again as it
    // prints it) row after row, and shaping a text costs far more than
    // finding it.
    struct Metricas {
        FonteTexto fonte;
        QFontMetricsF fm;
        QHash<QString, double> larguras;
    };
    mutable std::vector<std::unique_ptr<Metricas>> metricasFontes_;
    mutable Metricas* metricas_ = nullptr; // of fonte_, once measured
    int paginaDesenho_ = 0;
    int sobreposicaoDe_ = 0; // page the overlay left, 0 when none is open
    int paginaVista_ = 1;
    int modoZoom_ = 3;
    int paginaEncontrado_ = 0; // page of the last hit, 0 when none
    QRectF encontrado_;
};
