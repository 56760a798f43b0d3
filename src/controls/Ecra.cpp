/*
 * Maps the layouts' font names and twip measures to Qt fonts and pixel geometry, without keeping
 * any state.
 */
#include "controls/Ecra.h"

#include <QWidget>

namespace Ecra {

QString familiaFonte(const QString& nome)
{
    const QString n = nome.trimmed();
    const QString chave = n.toLower();
    if (chave == u"arial" || chave == u"ms sans serif" || chave == u"helvetica")
        return QStringLiteral("Liberation Sans");
    if (chave == u"times new roman" || chave == u"times")
        return QStringLiteral("Liberation Serif");
    if (chave == u"courier new" || chave == u"courier")
        return QStringLiteral("Liberation Mono");
    return n;
}

QFont fonte(const QString& nome, double pontos, bool negrito)
{
    QFont f(familiaFonte(nome));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

void poe(QWidget* w, int esquerda, int topo, int largura, int altura)
{
    // Each measure is divided by 15 and truncated on its own: 1500 twips give 100 pixels, 100
    // twips give 6.
    w->setGeometry(px(esquerda), px(topo), px(largura), px(altura));
}

} // namespace Ecra
