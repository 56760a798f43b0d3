#include "controls/EstiloPrograma.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QImage imagem(const QIcon& icone, int lado) { return icone.pixmap(QSize(lado, lado)).toImage(); }

} // namespace

// The program's style is the application's; the icons it reads when first
// drawn are, drawn, the platform style's own, at every size, and every other
// icon is the platform style's as it stands.
TEST(EstiloPrograma, IconesComoOsDoEstiloDaPlataforma)
{
    auto* estilo = dynamic_cast<EstiloPrograma*>(QApplication::style());
    ASSERT_NE(estilo, nullptr);
    QStyle* base = estilo->baseStyle();
    for (QStyle::StandardPixmap qual :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(int(qual));
        const QIcon proprio = base->standardIcon(qual);
        const QIcon icone = estilo->standardIcon(qual);
        EXPECT_EQ(icone.isNull(), proprio.isNull());
        for (int lado : {16, 32}) {
            EXPECT_EQ(icone.actualSize(QSize(lado, lado)), proprio.actualSize(QSize(lado, lado)));
            EXPECT_EQ(imagem(icone, lado), imagem(proprio, lado));
        }
        // A copy, as a button keeps it, draws the same.
        const QIcon copia = icone;
        EXPECT_EQ(imagem(copia, 16), imagem(proprio, 16));
    }
}

// A menu bar too narrow for its menus shows its overflow button with the
// platform style's picture.
TEST(EstiloPrograma, BarraDeMenusEstreitaMostraOBotaoDeMais)
{
    QMenuBar barra;
    for (int i = 0; i < 12; ++i)
        barra.addMenu(QStringLiteral("Menu %1").arg(i));
    barra.resize(80, barra.sizeHint().height());
    barra.show();
    QToolButton* mais = barra.findChild<QToolButton*>();
    ASSERT_NE(mais, nullptr);
    EXPECT_TRUE(mais->isVisible());
    const QIcon proprio =
        dynamic_cast<EstiloPrograma*>(QApplication::style())->baseStyle()->standardIcon(
            QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_EQ(imagem(mais->icon(), 16), imagem(proprio, 16));
}
