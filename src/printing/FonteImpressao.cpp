/*
 * Builds a QFont from a document's font, its points turned into whole twips.
 */
#include "printing/FonteImpressao.h"

#include "controls/Ecra.h"

#include <QtMath>

namespace FonteImpressao {

QString familia(const QString& nome) { return Ecra::familiaFonte(nome); }

QFont qfont(const FonteTexto& fonte)
{
    QFont f(familia(fonte.nome));
    // 12 points times 20.0025 gives 240. Qt takes no pixel size below 1.
    f.setPixelSize(qMax(1, qRound(fonte.tamanho * TwipsPorPonto)));
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    f.setUnderline(fonte.sublinhado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace FonteImpressao
