#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPointer>

class ControloImpressao;

// Shows the pages of a control's document at its zoom mode: only the pages in
// view are drawn, each once per zoom, so that a long document opens at once.
class VistaPrevisao : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit VistaPrevisao(ControloImpressao* vp, QWidget* pai = nullptr);

    // Pages drawn since the view was made (each drawing of a page counts).
    int paginasDesenhadas() const { return desenhadas_; }
    // Pages this zoom mode shows together.
    int paginasEmVista() const;
    // Scrolls so that a rectangle of a page in view (twips from the paper's
    // corner) is shown, as much of it as fits.
    void mostraRectangulo(int pagina, const QRectF& twips);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Grelha {
        int colunas = 1;
        int linhas = 1;
        double pixeisPorMm = 1;
        QSizeF papel; // mm, the largest of the pages in view
    };
    Grelha grelha() const;
    // Where page n lies in the view's content, before scrolling.
    QRect rectPagina(int n, const Grelha& g) const;
    void acertaBarras();
    void redesenha();
    const QImage& imagemDe(int pagina, QSize tamanho);

    QPointer<ControloImpressao> vp_;
    QHash<int, QImage> cache_;
    quint64 revisaoCache_ = 0;
    int desenhadas_ = 0;
};
