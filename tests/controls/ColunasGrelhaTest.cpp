#include "QtGTest.h"

#include "controls/ColunasGrelha.h"
#include "core/MainMod.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

namespace C = ColunasGrelha;

// A grid of a supplier's code, a name, an amount, a narrow column whose
// layout width is wider than its content, a remark and a hidden key.
class Colunas : public ::testing::Test {
protected:
    void SetUp() override
    {
        SimboloDecimal = QStringLiteral(",");
        SimboloMilhares = QStringLiteral(".");
        AgrupamentoDigitos = QStringLiteral("3");
        modelo.setHorizontalHeaderLabels({"Fornecedor", "Nome", "Valor", "Ti", "Observações", "chave"});
        const C::Coluna medidas[] = {C::codigo(8), C::texto(), C::montante(), C::codigo(2).comLargura(1500),
                                     C::texto(), C::codigo(30)};
        for (int c = 0; c < int(std::size(medidas)); ++c)
            C::descreve(&modelo, c, medidas[c]);
        modelo.appendRow({new QStandardItem("00000123"), new QStandardItem("Papelaria Central"),
                          new QStandardItem("-999.999.999,99"), new QStandardItem("FA"),
                          new QStandardItem("Material de escritório"), new QStandardItem("x")});
        vista.setModel(&modelo);
        vista.setColumnHidden(5, true);
    }
    void TearDown() override
    {
        SimboloDecimal.clear();
        SimboloMilhares.clear();
        AgrupamentoDigitos.clear();
    }
    int largura(int c) const { return vista.columnWidth(c); }
    int precisa(int c) const { return vista.sizeHintForIndex(modelo.index(0, c)).width() + 1; } // the grid line
    int titulo(int c) const { return vista.horizontalHeader()->sectionSizeHint(c); }

    QStandardItemModel modelo;
    QTableView vista;
};

TEST_F(Colunas, ValoresInteirosETextoLivreComORestoSemCorrerParaOLado)
{
    C::aplica(&vista);
    vista.resize(900, 200);
    vista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vista));

    EXPECT_GE(largura(0), std::max(precisa(0), titulo(0)));
    EXPECT_GE(largura(2), precisa(2));
    EXPECT_EQ(largura(3), 100); // the layout's 1500 twips hold
    EXPECT_EQ(largura(5), 0);
    // The two free texts share what the others leave: no room lost, none lacking.
    EXPECT_EQ(vista.horizontalHeader()->length(), vista.viewport()->width());
    EXPECT_LE(std::abs((largura(1) - titulo(1)) - (largura(4) - titulo(4))), 1);
    EXPECT_FALSE(vista.horizontalScrollBar()->isVisible());

    // Narrower than the columns need: the free texts keep their titles, the
    // values stay whole, and the grid scrolls.
    vista.resize(250, 200);
    QTest::qWait(10);
    EXPECT_EQ(largura(1), titulo(1));
    EXPECT_GE(largura(2), precisa(2));
    EXPECT_TRUE(vista.horizontalScrollBar()->isVisible());
    EXPECT_GE(C::larguraMinima(&vista), vista.horizontalHeader()->length());

    // A column shown again takes its room.
    vista.setColumnHidden(5, false);
    QTest::qWait(10);
    EXPECT_GE(largura(5), vista.fontMetrics().horizontalAdvance(QString(30, u'0')));
}

// A grid whose model describes its columns is sized when shown, though its
// window never asked.
TEST_F(Colunas, GrelhaDescritaSegueSemPedir)
{
    vista.resize(900, 200);
    vista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vista));
    EXPECT_GE(largura(2), precisa(2));
    EXPECT_EQ(vista.horizontalHeader()->length(), vista.viewport()->width());
}

} // namespace
