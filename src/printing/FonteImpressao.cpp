#include "printing/FonteImpressao.h"

#include <QtMath>

namespace FonteImpressao {

QString familia(const QString& nome)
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

QFont qfont(const FonteTexto& fonte)
{
    QFont f(familia(fonte.nome));
    f.setPixelSize(qMax(1, qRound(fonte.tamanho * TwipsPorPonto)));
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    f.setUnderline(fonte.sublinhado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace FonteImpressao
