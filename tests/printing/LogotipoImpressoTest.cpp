#include "QtGTest.h"

#include "printing/ControloImpressao.h"
#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"

#include <variant>

// Drawn at its own size, the logo measures the one printed size, whatever
// job draws it; its pixels stay many enough to print sharp.
TEST(LogotipoImpresso, TamanhoProprio32Por12)
{
    const QImage logo = LogotipoImpresso();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(640, 240));
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, "Logotipo", 0, "S", {}, ControloImpressao::PapelA4), 0);
    ASSERT_TRUE(prt.PDrawImg(prt.PNewImg(logo), 5, 88));
    const auto& itens = prt.VSPrinter()->documento().pagina(1).itens;
    ASSERT_EQ(itens.size(), 1u);
    const auto* imagem = std::get_if<ImagemItem>(&itens.front());
    ASSERT_NE(imagem, nullptr);
    EXPECT_NEAR(imagem->rect.width(), LarguraLogotipoImpresso, 0.01);
    EXPECT_NEAR(imagem->rect.height(), AlturaLogotipoImpresso, 0.01);
    EXPECT_NEAR(imagem->rect.top(), 5, 0.01);
}
