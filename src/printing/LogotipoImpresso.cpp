#include "printing/LogotipoImpresso.h"

#include "controls/DesenhoLogotipo.h"

#include <QSize>

#include <cmath>

namespace {

const QSize Pixeis(640, 240);

} // namespace

QImage LogotipoImpresso()
{
    QImage imagem = DesenhoLogotipo::logotipo(Pixeis).toImage();
    if (imagem.isNull())
        return imagem;
    // Dots per metre that make the pixels measure the printed size.
    imagem.setDotsPerMeterX(int(std::lround(Pixeis.width() / LarguraLogotipoImpresso * 1000)));
    imagem.setDotsPerMeterY(int(std::lround(Pixeis.height() / AlturaLogotipoImpresso * 1000)));
    return imagem;
}
