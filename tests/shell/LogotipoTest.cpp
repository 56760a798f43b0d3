#include "QtGTest.h"

#include "core/Recursos.h"
#include "printing/LogotipoImpresso.h"
#include "controls/DesenhoLogotipo.h"
#include "shell/WAcerca.h"
#include "shell/WOrvandel.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

using DesenhoLogotipo::Texto;

// The name is drawn whole, in the program's own font, inside its box and the
// picture, at every size the program draws it.
TEST(Logotipo, NomeInteiroNaFonteDoProgramaDentroDaCaixa)
{
    struct Caso {
        const char* nome;
        QList<Texto> textos;
        QSize tamanho;
    };
    const Caso casos[] = {
        {"Acerca de", DesenhoLogotipo::textosLogotipo({320, 120}), {320, 120}},
        {"impresso", DesenhoLogotipo::textosLogotipo({640, 240}), {640, 240}},
        {"pequeno", DesenhoLogotipo::textosLogotipo({160, 60}), {160, 60}},
        {"fundo", DesenhoLogotipo::textosFundo({496, 222}), {496, 222}},
    };
    QStringList nomes;
    for (const Caso& c : casos) {
        QString junto;
        for (const Texto& t : c.textos) {
            EXPECT_EQ(QFontInfo(t.fonte).family(), "Liberation Sans") << c.nome;
            EXPECT_LE(QFontMetricsF(t.fonte).horizontalAdvance(t.texto), t.caixa.width()) << c.nome;
            EXPECT_LE(QFontMetricsF(t.fonte).height(), t.caixa.height() + 1) << c.nome;
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.tamanho)).contains(t.caixa)) << c.nome;
            junto += (junto.isEmpty() ? "" : " ") + t.texto;
        }
        nomes << junto;
        EXPECT_FALSE(DesenhoLogotipo::logotipo(c.tamanho).isNull()) << c.nome;
    }
    EXPECT_EQ(nomes, QStringList(4, "Vadoririrerod Adedire"));
    // The sizes stay as drawn: a smaller font only where the box asks for it.
    EXPECT_EQ(DesenhoLogotipo::textosLogotipo({320, 120})[0].fonte.pixelSize(), 30);
}

// The pictures leave the text to the program, which draws it in its own font.
TEST(Logotipo, DesenhosSemTexto)
{
    IniciaRecursos();
    for (const char* recurso : {":/logotipo.svg", ":/fundo.svg"}) {
        QFile f(recurso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << recurso;
        EXPECT_FALSE(f.readAll().contains("<text")) << recurso;
    }
    WAcerca acerca;
    const QLabel* imagem = acerca.findChild<QLabel*>();
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->pixmap().toImage(), DesenhoLogotipo::logotipo({320, 120}).toImage());
}

// The main window's logo is the printed one: every document draws the same
// picture at the same size.
TEST(Logotipo, OPrincipalEOImpresso)
{
    const QImage logo = WOrvandel::Logotipo();
    EXPECT_EQ(logo, LogotipoImpresso());
    EXPECT_EQ(logo.dotsPerMeterX(), LogotipoImpresso().dotsPerMeterX());
    EXPECT_NEAR(logo.width() * 1000.0 / logo.dotsPerMeterX(), 32, 0.01);
    EXPECT_NEAR(logo.height() * 1000.0 / logo.dotsPerMeterY(), 12, 0.01);
}
