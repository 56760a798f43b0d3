#include "DefeitosVisiveis.h"
#include "QtGTest.h"

#include "controls/ControlosJanela.h"
#include "controls/Ecra.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace {

// A heading field shows the longest heading whole however its window sizes
// it or changes its font, before or after the heading's width is asked for;
// a field wider than that keeps its width.
TEST(LarguraCodigo, CampoDeRubricaMostraARubricaInteira)
{
    const QString rubrica = QStringLiteral("01.01.01.010101.A");
    const struct {
        const char* caso;
        std::function<void(QLineEdit*)> antes;
        std::function<void(QLineEdit*)> depois;
        int largura; // the field's width after; 0: whatever the heading needs
    } casos[] = {
        {"fixado estreito antes", [](QLineEdit* c) { c->setFixedWidth(Ecra::px(1500)); }, {}, 0},
        {"fixado estreito depois", {}, [](QLineEdit* c) { c->setFixedWidth(Ecra::px(1300)); }, 0},
        {"fixado, letra maior depois", [](QLineEdit* c) { c->setFixedWidth(Ecra::px(1500)); },
         [](QLineEdit* c) { c->setFont(Ecra::fonte("Courier New", 12, true)); }, 0},
        {"mais largo", [](QLineEdit* c) { c->setFixedWidth(400); }, {}, 400},
    };
    for (const auto& c : casos) {
        QWidget janela;
        auto* campo = new QLineEdit(&janela);
        campo->setMaxLength(20);
        auto* l = new QHBoxLayout(&janela);
        l->addWidget(campo);
        l->addStretch();
        if (c.antes)
            c.antes(campo);
        ControlosJanela::larguraCodigo(campo, ControlosJanela::amostraRubrica());
        if (c.depois)
            c.depois(campo);
        janela.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(mostraInteiro(campo, rubrica)) << c.caso << ": " << campo->width() << " px";
        if (c.largura) {
            EXPECT_EQ(campo->width(), c.largura) << c.caso;
        }
    }
}

} // namespace
