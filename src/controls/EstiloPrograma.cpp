/*
 * Replaces the two extension-button icons with an engine that asks the base style for the real
 * icon only when needed, and leaves other icons to the proxy style. The engine's drawing and size
 * calls go through icone(), which reads once and keeps the result.
 */
#include "controls/EstiloPrograma.h"

#include <QIcon>
#include <QIconEngine>
#include <QPointer>

namespace {

// An icon of the style's, read the first time anything asks for its
// pictures.
class IconeAdiado : public QIconEngine {
public:
    IconeAdiado(QStyle* estilo, QStyle::StandardPixmap qual) : estilo_(estilo), qual_(qual) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode modo, QIcon::State estado) override
    {
        icone().paint(p, rect, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return icone().pixmap(tamanho, modo, estado);
    }
    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado, qreal escala) override
    {
        return icone().pixmap(tamanho, escala, modo, estado);
    }
    QSize actualSize(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return icone().actualSize(tamanho, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override
    {
        return icone().availableSizes(modo, estado);
    }
    // This question loads the picture too, since only the real icon can answer it.
    bool isNull() override { return icone().isNull(); }
    // A copy made before the first read does its own read later; one made afterwards carries the
    // icon already read.
    QIconEngine* clone() const override { return new IconeAdiado(*this); }
    QString key() const override { return QStringLiteral("IconeAdiado"); }

private:
    const QIcon& icone()
    {
        if (!lido_) {
            lido_ = true;
            // The style may be destroyed before the first drawing; the guarded pointer is then
            // null and the icon stays empty, with no second try because lido_ is already set.
            if (estilo_)
                imagem_ = estilo_->standardIcon(qual_);
        }
        return imagem_;
    }

    QPointer<QStyle> estilo_;
    QStyle::StandardPixmap qual_;
    bool lido_ = false;
    QIcon imagem_;
};

} // namespace

EstiloPrograma::EstiloPrograma() = default;

QIcon EstiloPrograma::standardIcon(StandardPixmap icone, const QStyleOption* opcao, const QWidget* widget) const
{
    // The engine gets the base style, not this one: asking this style again would only return
    // another deferred icon.
    if (icone == SP_ToolBarHorizontalExtensionButton || icone == SP_ToolBarVerticalExtensionButton)
        return QIcon(new IconeAdiado(baseStyle(), icone));
    return QProxyStyle::standardIcon(icone, opcao, widget);
}
