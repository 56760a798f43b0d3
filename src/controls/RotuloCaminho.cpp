/*
 * Shortens a file path to the caption's width, giving the file name its room first and the folder
 * what remains.
 */
#include "controls/RotuloCaminho.h"

#include <algorithm>

QString RotuloCaminho::textoMostrado() const
{
    // The folder is cut, the file's name kept whole while it fits alone.
    const QFontMetrics medida = fontMetrics();
    const int largura = areaTexto().width();
    const QString& t = text();
    if (medida.horizontalAdvance(t) <= largura)
        return t;
    // Either slash counts: in "/a/b/c.txt" the last is at 4 and the name is "c.txt". Without one,
    // the whole text is the name.
    const qsizetype barra = std::max(t.lastIndexOf(u'/'), t.lastIndexOf(u'\\'));
    const QString nome = t.mid(barra + 1);
    const int resto = largura - medida.horizontalAdvance(nome);
    if (barra < 0 || resto < medida.horizontalAdvance(QStringLiteral("/…/")))
        return medida.elidedText(t, Qt::ElideMiddle, largura);
    return medida.elidedText(t.left(barra + 1), Qt::ElideMiddle, resto) + nome;
}
